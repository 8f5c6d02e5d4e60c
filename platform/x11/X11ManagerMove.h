#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "forms/TMoveWatch.h"
#include "platform/x11/IX11EventLoop.h"

// A drag of a window handed to the window manager (_NET_WM_MOVERESIZE): the
// manager owns the pointer from then on, and under X no release comes back
// to the window, so the end of the drag is watched for.
class X11ManagerMove {
 public:
  // Shown gives the window while it is shown, else 0; Ended runs once a
  // drag the manager carried out is over.
  X11ManagerMove(Display* Dpy, IX11EventLoop& Loop, std::function<Window()> Shown,
                 std::function<void()> Ended);
  ~X11ManagerMove();
  X11ManagerMove(const X11ManagerMove&) = delete;
  X11ManagerMove& operator=(const X11ManagerMove&) = delete;

  // Whether a window manager runs that moves windows on request.
  bool Available() const;
  // Hands the drag of W, which stands at Place, to the manager from the
  // screen point where the button went down.
  void Start(Window W, int RootX, int RootY, TPoint Place);
  // The manager was asked and has not yet been seen to finish.
  bool Asked() const { return FAsked; }
  // The button went up on the window. Under Xwayland that comes after the
  // compositor ran the drag, which then ends as the window's place holds.
  // With the window still where it was, the release beat the manager to
  // its grab: the move it is about to begin has no button behind it and
  // would glue the window to the pointer, so it is called off.
  void Released();
  // Another press: the drag asked for, if any, is no longer this one's.
  void Forget() { FAsked = false; }
  // The window stands at Place, as the server reported.
  void Moved(TPoint Place);

 private:
  static void CheckDue(void* Data);
  void Send(long Action) const;

  static constexpr long MoveResizeMove = 8, MoveResizeCancel = 11;
  // How often the end of a drag is looked for.
  static constexpr double CheckInterval = 0.1;

  Display* FDisplay;
  IX11EventLoop& FLoop;
  std::function<Window()> FShown;
  std::function<void()> FEnded;
  Window FWindow = 0;
  int FPressX = 0, FPressY = 0;
  bool FAsked = false;
  TMoveWatch FWatch;
};
