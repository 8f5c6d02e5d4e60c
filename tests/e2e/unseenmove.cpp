// Moves a window without telling it, as a compositor or a reparenting
// manager that sends no synthetic configure event does: puts the window into
// a frame window of its own at the window's place, then moves the frame.
// The window's own place in its parent never changes, so it hears of
// nothing. Prints "moved" and holds the frame until killed.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: unseenmove <window> <x> <y>\n");
    return 2;
  }
  const Window Target = std::strtoul(argv[1], nullptr, 0);
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 1;
  const Window Root = DefaultRootWindow(Dpy);
  XWindowAttributes A;
  if (!XGetWindowAttributes(Dpy, Target, &A)) return 1;
  int X, Y;
  Window Child;
  XTranslateCoordinates(Dpy, Target, Root, 0, 0, &X, &Y, &Child);
  XSetWindowAttributes Attributes{};
  Attributes.override_redirect = True;
  const Window Frame = XCreateWindow(Dpy, Root, X, Y, static_cast<unsigned>(A.width),
                                     static_cast<unsigned>(A.height), 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect, &Attributes);
  XMapWindow(Dpy, Frame);
  XReparentWindow(Dpy, Target, Frame, 0, 0);
  XSync(Dpy, False);
  XMoveWindow(Dpy, Frame, std::atoi(argv[2]), std::atoi(argv[3]));
  XSync(Dpy, False);
  std::puts("moved");
  std::fflush(stdout);
  for (;;) pause();
}
