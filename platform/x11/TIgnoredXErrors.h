#pragma once

#include <X11/Xlib.h>

// Other programs' windows may vanish while they are looked at; the errors
// that causes mean only "not this one". Holds every X error back while it
// lives.
class TIgnoredXErrors {
 public:
  explicit TIgnoredXErrors(Display* Dpy) : FDisplay(Dpy) {
    XSync(FDisplay, False);
    FPrevious = XSetErrorHandler(Ignore);
  }
  ~TIgnoredXErrors() {
    XSync(FDisplay, False);
    XSetErrorHandler(FPrevious);
  }
  TIgnoredXErrors(const TIgnoredXErrors&) = delete;
  TIgnoredXErrors& operator=(const TIgnoredXErrors&) = delete;

 private:
  static int Ignore(Display*, XErrorEvent*) { return 0; }

  Display* FDisplay;
  XErrorHandler FPrevious;
};
