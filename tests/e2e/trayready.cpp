// Exits 0 when a system tray holds the screen's tray selection (it takes
// dock requests from now on), 1 when none does.
#include <X11/Xlib.h>

#include <string>

int main() {
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 2;
  const std::string Name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(Dpy));
  const bool Owned = XGetSelectionOwner(Dpy, XInternAtom(Dpy, Name.c_str(), False)) != None;
  XCloseDisplay(Dpy);
  return Owned ? 0 : 1;
}
