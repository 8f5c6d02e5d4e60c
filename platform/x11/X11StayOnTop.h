#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "forms/TRaiseThrottle.h"
#include "platform/x11/IX11EventLoop.h"

// Keeps a stay-on-top window above the others where the window manager
// does not (twm, fvwm without its stacking hints): when another window
// covers it, it raises itself, at most once in a while, and never above a
// window that is kept above itself.
class X11StayOnTop {
 public:
  // Kept gives the window to keep above now, or 0 while there is none (not
  // shown, inside another window, or not a stay-on-top form).
  X11StayOnTop(Display* Dpy, IX11EventLoop& Loop, std::function<Window()> Kept);
  ~X11StayOnTop();
  X11StayOnTop(const X11StayOnTop&) = delete;
  X11StayOnTop& operator=(const X11StayOnTop&) = delete;

  // The window was mapped anew: nothing covers it yet.
  void Mapped() { FObscured = false; }
  // A visibility change: whether any part of the window is covered now.
  void Obscured(bool Covered);
  // Raises the window if it is to be kept above and something covers it.
  void Check();

 private:
  static void CheckDue(void* Data);
  void Schedule(double Delay);

  Display* FDisplay;
  IX11EventLoop& FLoop;
  std::function<Window()> FKept;
  TRaiseThrottle FRaiseThrottle{0.25};
  bool FObscured = false;
  bool FCheckScheduled = false;
};
