#pragma once

#include <X11/Xlib.h>

#include <initializer_list>

// A request to another client, the window manager or a system tray, as a
// client message about a window with up to five 32-bit data items.
class X11ClientMessage {
 public:
  X11ClientMessage(Display* Dpy, Window About, Atom Type, std::initializer_list<long> Data);

  // To the window manager, which takes requests about its windows from the
  // root window.
  void SendToManager() const;
  // To Target, whose owner listens on it.
  void SendTo(Window Target) const;

 private:
  Display* FDisplay;
  XEvent FEvent{};
};
