#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "platform/x11/X11ErrorFilter.h"

// Other programs' windows may vanish while they are looked at; the errors
// that causes mean only "not this one". Holds back every X error of the
// requests made while it lives.
class TIgnoredXErrors {
 public:
  explicit TIgnoredXErrors(Display* Dpy);
  ~TIgnoredXErrors();
  TIgnoredXErrors(const TIgnoredXErrors&) = delete;
  TIgnoredXErrors& operator=(const TIgnoredXErrors&) = delete;

 private:
  Display* FDisplay;
  std::optional<X11ErrorFilter> FAll;
};
