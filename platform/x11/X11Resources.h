#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string_view>

#include "platform/x11/IX11EventLoop.h"

// The desktop's X resources (the RESOURCE_MANAGER property of the root
// window, which xrdb and the desktops' settings daemons write): the density
// they give, and a watch that tells when they change. Xlib's own copy is
// read once, when the display is opened, so it is read from the server.
class X11Resources {
 public:
  X11Resources(Display* Dpy, IX11EventLoop& Loop);
  ~X11Resources();
  X11Resources(const X11Resources&) = delete;
  X11Resources& operator=(const X11Resources&) = delete;

  // Xft.dpi as the server holds it now; 0 when it is not set.
  int XftDpi() const;
  // Changed runs on the UI thread each time the resources are written anew;
  // an empty one ends the watch.
  void Watch(std::function<void()> Changed);

  // The whole dots per inch of the last "Xft.dpi:" line of a resource
  // database's text, fractions cut off; 0 for none or a value that is no
  // positive number.
  static int XftDpiIn(std::string_view Resources);

 private:
  static int HandleEvent(void* Event, void* Data);

  Display* FDisplay;
  IX11EventLoop& FLoop;
  Atom FResourceManager;
  std::function<void()> FChanged;
  bool FFiltering = false;
};
