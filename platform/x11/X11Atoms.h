#pragma once

#include <X11/Xlib.h>

#include <span>

// The atoms the platform names, asked of the server once each: a look-up by
// name is a round trip, and the hints, the tray and the stacking checks ask
// for the same few names again and again.
class X11Atoms {
 public:
  // The atom named Name on Dpy.
  static Atom Of(Display* Dpy, const char* Name);
  // Asks for all of Names in one request, for the ones about to be needed
  // one by one.
  static void LookUp(Display* Dpy, std::span<const char* const> Names);
};
