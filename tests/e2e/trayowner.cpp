// Asks the window system whether the system tray is KDE's proxy, as the
// clock asks it, and prints "proxy" or "other". With an argument it first
// takes the tray's selection itself with a window of that WM_CLASS ("-" for
// none) carrying its own _NET_WM_PID, so that its program's name (a link
// named xembedsniproxy) tells as well.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/x11/X11WindowSystem.h"

int main(int argc, char** argv) {
  Display* Owner = XOpenDisplay(nullptr);
  Display* Asker = XOpenDisplay(nullptr);
  if (!Owner || !Asker) return 2;
  if (argc > 1) {
    const Window W = XCreateSimpleWindow(Owner, DefaultRootWindow(Owner), 0, 0, 1, 1, 0, 0, 0);
    const std::string Class = argv[1];
    if (Class != "-") {
      XClassHint Hint{const_cast<char*>(Class.c_str()), const_cast<char*>(Class.c_str())};
      XSetClassHint(Owner, W, &Hint);
    }
    const long Pid = getpid();
    XChangeProperty(Owner, W, XInternAtom(Owner, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&Pid), 1);
    const std::string Selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(Owner));
    XSetSelectionOwner(Owner, XInternAtom(Owner, Selection.c_str(), False), W, CurrentTime);
    XSync(Owner, False);
  }
  X11WindowSystem Windows(Asker, "trayowner");
  std::puts(Windows.SystemTrayIsProxy() ? "proxy" : "other");
  return 0;
}
