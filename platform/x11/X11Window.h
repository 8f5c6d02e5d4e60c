#pragma once

#include <X11/Xlib.h>

#include "forms/Types.h"

// The small requests about one window that the hosts make.
class X11Window {
 public:
  X11Window(Display* Dpy, Window W) : FDisplay(Dpy), FWindow(W) {}

  // Whether the server still knows the window; one destroyed with the panel
  // it sat in is gone before its last events are read.
  bool Exists() const;
  void Raise() const;
  // Its top-left corner on the screen, also inside another window.
  TPoint ScreenOrigin() const;
  // The window reports the events of Mask to us as well.
  void SelectMore(long Mask) const;

 private:
  Display* FDisplay;
  Window FWindow;
};
