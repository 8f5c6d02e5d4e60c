// Holds an unmapped top-level window with a given class and title until
// killed, to stand for another program on the desktop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fakewindow <class> <title>\n");
    return 2;
  }
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 1;
  const Window W = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
  std::string Name = "fakewindow", Class = argv[1];
  XClassHint Hint{Name.data(), Class.data()};
  XSetClassHint(Dpy, W, &Hint);
  XStoreName(Dpy, W, argv[2]);
  XSync(Dpy, False);
  std::puts("ready");
  std::fflush(stdout);
  for (;;) pause();
}
