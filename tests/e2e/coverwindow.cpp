// Maps an ordinary red top-level window at a given place, as another
// program's window that the user brings over the clock; prints its id and
// holds it until killed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: coverwindow <x> <y> <width> <height>\n");
    return 2;
  }
  const int X = std::atoi(argv[1]), Y = std::atoi(argv[2]);
  const int W = std::atoi(argv[3]), H = std::atoi(argv[4]);
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 1;
  XColor Red, Exact;
  XAllocNamedColor(Dpy, DefaultColormap(Dpy, DefaultScreen(Dpy)), "red", &Red, &Exact);
  const Window Win = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), X, Y, W, H, 0, 0, Red.pixel);
  std::string Name = "coverwindow", Class = "Coverwindow";
  XClassHint Hint{Name.data(), Class.data()};
  XSetClassHint(Dpy, Win, &Hint);
  XStoreName(Dpy, Win, "cover");
  // The user's own place, so that the manager keeps it.
  XSizeHints Size{};
  Size.flags = USPosition | USSize;
  Size.x = X;
  Size.y = Y;
  Size.width = W;
  Size.height = H;
  XSetWMNormalHints(Dpy, Win, &Size);
  XMapWindow(Dpy, Win);
  XSync(Dpy, False);
  std::printf("%lu\n", Win);
  std::fflush(stdout);
  for (;;) pause();
}
