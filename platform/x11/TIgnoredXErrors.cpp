#include "platform/x11/TIgnoredXErrors.h"

// The errors of the requests made before still count: they are dealt with
// first. Those of the requests made meanwhile arrive before it ends.
TIgnoredXErrors::TIgnoredXErrors(Display* Dpy) : FDisplay(Dpy) {
  XSync(FDisplay, False);
  FAll.emplace([](const XErrorEvent&) { return true; });
}

TIgnoredXErrors::~TIgnoredXErrors() {
  XSync(FDisplay, False);
}
