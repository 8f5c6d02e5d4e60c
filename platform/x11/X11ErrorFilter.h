#pragma once

#include <X11/Xlib.h>

#include <functional>

// The program's one handler of X errors. A failed request is reported and
// the program goes on; the errors that are no fault of ours (a request about
// another program's window that has gone, one a server may refuse) are
// dropped by a filter that accepts them while it lives. Filters nest, and
// any of them may drop an error.
class X11ErrorFilter {
 public:
  using TAccepts = std::function<bool(const XErrorEvent& Error)>;

  explicit X11ErrorFilter(TAccepts Accepts);
  ~X11ErrorFilter();
  X11ErrorFilter(const X11ErrorFilter&) = delete;
  X11ErrorFilter& operator=(const X11ErrorFilter&) = delete;

  // Makes the handler Xlib's for every display, with Report getting a line
  // for each error that no filter drops. Without it, the first filter makes
  // the handler Xlib's, and such errors go to the handler in force before.
  static void Install(std::function<void(const char* Line)> Report);

 private:
  static void InstallOnce();
  static int Handle(Display* Dpy, XErrorEvent* Error);

  TAccepts FAccepts;
};
