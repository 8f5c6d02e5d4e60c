/*
 * Passes each X error through the list of living filters, oldest first, until one accepts it. A
 * filter enters the list in its constructor and leaves it in its destructor. What no filter
 * accepts becomes a line for Reporter or, without one, goes to the handler that was in force
 * before.
 */
#include "platform/x11/X11ErrorFilter.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Only the UI thread talks to the display, so only it meets errors.
std::vector<const X11ErrorFilter*>& Filters() {
  static std::vector<const X11ErrorFilter*> All;
  return All;
}

bool Installed = false;
XErrorHandler Previous = nullptr;
std::function<void(const char*)> Reporter;

}  // namespace

X11ErrorFilter::X11ErrorFilter(TAccepts Accepts) : FAccepts(std::move(Accepts)) {
  InstallOnce();
  Filters().push_back(this);
}

X11ErrorFilter::~X11ErrorFilter() {
  std::erase(Filters(), this);
}

void X11ErrorFilter::Install(std::function<void(const char*)> Report) {
  Reporter = std::move(Report);
  InstallOnce();
}

void X11ErrorFilter::InstallOnce() {
  // A second XSetErrorHandler would return Handle itself as Previous, and an error without a
  // Reporter would then recurse endlessly.
  if (Installed) return;
  Installed = true;
  Previous = XSetErrorHandler(Handle);
}

int X11ErrorFilter::Handle(Display* Dpy, XErrorEvent* Error) {
  for (const X11ErrorFilter* F : Filters())
    if (F->FAccepts(*Error)) return 0;
  if (!Reporter) return Previous ? Previous(Dpy, Error) : 0;
  char Text[128];
  XGetErrorText(Dpy, Error->error_code, Text, sizeof Text);
  char Line[256];
  std::snprintf(Line, sizeof Line, "X error: %s (request %d, resource 0x%lx)", Text,
                Error->request_code, Error->resourceid);
  Reporter(Line);
  return 0;
}
