/*
 * Small Xlib wrappers that act on the stored display and window and hold no other state.
 */
#include "platform/x11/X11Window.h"

#include "platform/x11/TIgnoredXErrors.h"

bool X11Window::Exists() const {
  TIgnoredXErrors Guard(FDisplay);
  XWindowAttributes A;
  return XGetWindowAttributes(FDisplay, FWindow, &A) != 0;
}

void X11Window::Raise() const {
  XRaiseWindow(FDisplay, FWindow);
  XFlush(FDisplay);
}

TPoint X11Window::ScreenOrigin() const {
  int X = 0, Y = 0;
  Window Child;
  XTranslateCoordinates(FDisplay, FWindow, DefaultRootWindow(FDisplay), 0, 0, &X, &Y, &Child);
  return {X, Y};
}

void X11Window::SelectMore(long Mask) const {
  // XSelectInput replaces this client's whole event mask, so what it already selected is read
  // first and kept.
  XWindowAttributes A;
  if (XGetWindowAttributes(FDisplay, FWindow, &A))
    XSelectInput(FDisplay, FWindow, A.your_event_mask | Mask);
}
