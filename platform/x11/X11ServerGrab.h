#pragma once

#include <X11/Xlib.h>

// Holds every other client, the window manager too, while it lives: what
// is done meanwhile is one step for them.
class X11ServerGrab {
 public:
  explicit X11ServerGrab(Display* Dpy) : FDisplay(Dpy) { XGrabServer(FDisplay); }
  ~X11ServerGrab() {
    XUngrabServer(FDisplay);
    XFlush(FDisplay);
  }
  X11ServerGrab(const X11ServerGrab&) = delete;
  X11ServerGrab& operator=(const X11ServerGrab&) = delete;

 private:
  Display* FDisplay;
};
