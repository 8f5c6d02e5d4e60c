// Watches windows for drawing and prints, for each window and each second of
// the system clock in which it was drawn, the milliseconds from that second's
// start to the first damage event that reached this client: how late a
// clock's new second arrives. Every drawing request produces an event of its
// own (raw rectangles), so nothing has to be acknowledged between them.
// Usage: damagewatch SECONDS WINDOW...   one line "INDEX SECOND MILLISECONDS
//                                        DRAWINGS" per window and second, INDEX
//                                        counting the windows from 0, SECOND
//                                        since the epoch, DRAWINGS the damage
//                                        events of that second
//        damagewatch --self COUNT        this watcher's own delay: a second
//                                        connection draws on a window of the
//                                        watcher's COUNT times, and each line
//                                        is the milliseconds from just before
//                                        that request was sent until its
//                                        damage event was read here
// The windows must not overlap one another: drawing that nothing shows
// damages nothing.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace {

std::int64_t NowNs(clockid_t Clock) {
  timespec T{};
  clock_gettime(Clock, &T);
  return T.tv_sec * std::int64_t{1000000000} + T.tv_nsec;
}

// Waits until the connection has data or TimeoutMs has passed; the time
// right after the wait is when the events read next arrived.
bool WaitForEvents(Display* Dpy, int TimeoutMs) {
  if (XPending(Dpy)) return true;
  pollfd Fd{ConnectionNumber(Dpy), POLLIN, 0};
  return poll(&Fd, 1, TimeoutMs) > 0;
}

// Watches Window and every window within it, as drawing may go to any of
// them, each under the one index.
void Track(Display* Dpy, Window W, int I, std::map<Drawable, int>& Index) {
  XDamageCreate(Dpy, W, XDamageReportRawRectangles);
  Index[W] = I;
  Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Dpy, W, &Root, &Parent, &Children, &Count)) return;
  for (unsigned C = 0; C < Count; ++C) Track(Dpy, Children[C], I, Index);
  if (Children) XFree(Children);
}

int Watch(Display* Dpy, int DamageEvent, int Seconds, const std::vector<Window>& Windows) {
  std::map<Drawable, int> Index;
  for (size_t I = 0; I < Windows.size(); ++I) Track(Dpy, Windows[I], static_cast<int>(I), Index);
  XSync(Dpy, False);
  // The first damage of each window in each second, as nanoseconds into it,
  // and how many drawings it had in that second.
  std::map<std::pair<int, std::int64_t>, std::int64_t> First;
  std::map<std::pair<int, std::int64_t>, int> Drawings;
  const std::int64_t End = NowNs(CLOCK_MONOTONIC) + Seconds * std::int64_t{1000000000};
  while (NowNs(CLOCK_MONOTONIC) < End) {
    if (!WaitForEvents(Dpy, 100)) continue;
    const std::int64_t Wall = NowNs(CLOCK_REALTIME);
    while (XPending(Dpy)) {
      XEvent E;
      XNextEvent(Dpy, &E);
      if (E.type != DamageEvent + XDamageNotify) continue;
      const auto& D = reinterpret_cast<const XDamageNotifyEvent&>(E);
      const auto It = Index.find(D.drawable);
      if (It == Index.end()) continue;
      First.try_emplace({It->second, Wall / 1000000000}, Wall % 1000000000);
      ++Drawings[{It->second, Wall / 1000000000}];
    }
  }
  for (const auto& [Key, Ns] : First)
    std::printf("%d %lld %.3f %d\n", Key.first, static_cast<long long>(Key.second), Ns / 1e6,
                Drawings[Key]);
  return 0;
}

int Self(Display* Dpy, int DamageEvent, int Count) {
  Display* Other = XOpenDisplay(nullptr);
  if (!Other) return 1;
  XSetWindowAttributes Attributes{};
  Attributes.override_redirect = True;
  const Window W = XCreateWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 16, 16, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect, &Attributes);
  XMapWindow(Dpy, W);
  XDamageCreate(Dpy, W, XDamageReportRawRectangles);
  XSync(Dpy, False);
  const GC Gc = XCreateGC(Other, W, 0, nullptr);
  for (int I = 0; I < Count; ++I) {
    // Apart, as a clock's seconds are, so that each meets an idle watcher.
    const timespec Pause{0, 20000000 + std::rand() % 20000000};
    nanosleep(&Pause, nullptr);
    while (XPending(Dpy)) {
      XEvent E;
      XNextEvent(Dpy, &E);
    }
    XSetForeground(Other, Gc, static_cast<unsigned long>(I & 1 ? 0xffffff : 0));
    const std::int64_t Sent = NowNs(CLOCK_MONOTONIC);
    XFillRectangle(Other, W, Gc, 0, 0, 16, 16);
    XFlush(Other);
    for (bool Seen = false; !Seen;) {
      if (!WaitForEvents(Dpy, 1000)) return 1;
      const std::int64_t Read = NowNs(CLOCK_MONOTONIC);
      while (XPending(Dpy)) {
        XEvent E;
        XNextEvent(Dpy, &E);
        if (!Seen && E.type == DamageEvent + XDamageNotify) {
          std::printf("%.3f\n", (Read - Sent) / 1e6);
          Seen = true;
        }
      }
    }
  }
  XCloseDisplay(Other);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: damagewatch SECONDS WINDOW... | damagewatch --self COUNT\n");
    return 2;
  }
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) {
    std::fprintf(stderr, "damagewatch: cannot open the display\n");
    return 1;
  }
  int DamageEvent = 0, DamageError = 0;
  if (!XDamageQueryExtension(Dpy, &DamageEvent, &DamageError)) {
    std::fprintf(stderr, "damagewatch: the server has no DAMAGE extension\n");
    return 1;
  }
  // The server takes no other request of the extension before this one.
  int Major = 1, Minor = 1;
  XDamageQueryVersion(Dpy, &Major, &Minor);
  if (std::string_view(argv[1]) == "--self") return Self(Dpy, DamageEvent, std::atoi(argv[2]));
  std::vector<Window> Windows;
  for (int I = 2; I < argc; ++I) Windows.push_back(std::strtoul(argv[I], nullptr, 0));
  return Watch(Dpy, DamageEvent, std::atoi(argv[1]), Windows);
}
