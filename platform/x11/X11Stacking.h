#pragma once

#include <X11/Xlib.h>

// What lies above a window on the screen and overlaps it.
enum class TCover {
  Nothing,
  // Only windows that are kept above themselves or that the manager does
  // not stack (menus, tooltips: override-redirect). A stay-on-top window
  // leaves them above, so that it never fights another one.
  KeptAbove,
  // An ordinary window.
  Ordinary
};

TCover CoverOf(Display* Dpy, Window W);
