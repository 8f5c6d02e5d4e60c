// Starts a program and prints the milliseconds until its first top-level
// window maps, then its process id, and leaves it running. The map is seen as
// an event on the root window, so the figure holds no polling delay. Run it
// on a display without a window manager, one program at a time.
// Usage: mapwatch PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <spawn.h>

#include <cstdio>
#include <ctime>

extern char** environ;

namespace {

double NowMs() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return T.tv_sec * 1e3 + T.tv_nsec / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: mapwatch PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) {
    std::fprintf(stderr, "mapwatch: cannot open the display\n");
    return 1;
  }
  XSelectInput(Dpy, DefaultRootWindow(Dpy), SubstructureNotifyMask);
  XSync(Dpy, False);
  const double Start = NowMs();
  pid_t Pid;
  if (posix_spawnp(&Pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::perror("mapwatch");
    return 1;
  }
  for (;;) {
    XEvent E;
    XNextEvent(Dpy, &E);
    // Menus and tooltips bypass the manager; the first ordinary window counts.
    if (E.type == MapNotify && !E.xmap.override_redirect) break;
  }
  std::printf("%d %.1f\n", static_cast<int>(Pid), NowMs() - Start);
  XCloseDisplay(Dpy);
  return 0;
}
