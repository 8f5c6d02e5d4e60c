// Stands for a freedesktop system tray that may be slow: it takes the tray
// selection, announces itself and prints "request <window>" for every dock
// request, but takes the windows in only when told. The first argument, or
// a line on standard input, says how: "hold" keeps the requests waiting
// (the default), "embed" takes in every waiting request and each one from
// then on, "once" takes in the waiting ones and then holds again. A window
// taken in is put into the tray's strip along the bottom of the screen and
// sized to a slot of the second and third arguments (default 40 x 22);
// "embedded <window>" follows. Windows that went away in the meantime are
// skipped. The tray goes away when killed, and its windows with it, as with
// a tray killed hard.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

enum class TMode { Hold, Embed, Once };

struct TTray {
  Display* Dpy = nullptr;
  Window Strip = 0;
  int SlotW = 0, SlotH = 0;
  int Next = 0;
  std::vector<Window> Waiting;

  void TakeIn(Window Client) {
    // A window that has gone is skipped.
    XWindowAttributes A;
    if (!XGetWindowAttributes(Dpy, Client, &A)) return;
    XReparentWindow(Dpy, Client, Strip, 4 + Next * (SlotW + 4), 4);
    XResizeWindow(Dpy, Client, SlotW, SlotH);
    const Atom Info = XInternAtom(Dpy, "_XEMBED_INFO", False);
    Atom Type;
    int Format;
    unsigned long Count, After;
    unsigned char* Data = nullptr;
    bool Mapped = true;
    if (XGetWindowProperty(Dpy, Client, Info, 0, 2, False, Info, &Type, &Format, &Count, &After,
                           &Data) == Success &&
        Data && Count == 2)
      Mapped = (reinterpret_cast<long*>(Data)[1] & 1) != 0;
    if (Data) XFree(Data);
    if (Mapped) XMapWindow(Dpy, Client);
    XSync(Dpy, False);
    ++Next;
    std::printf("embedded 0x%lx\n", Client);
    std::fflush(stdout);
  }
  void TakeInWaiting() {
    for (Window W : Waiting) TakeIn(W);
    Waiting.clear();
  }
};

}  // namespace

int main(int argc, char** argv) {
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) return 1;
  XSetErrorHandler(IgnoreErrors);
  // Lines are read as they come, so that none waits in a buffer unseen.
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  const int Screen = DefaultScreen(Dpy);
  const Window Root = RootWindow(Dpy, Screen);
  const int ScreenW = DisplayWidth(Dpy, Screen), ScreenH = DisplayHeight(Dpy, Screen);
  XSetWindowAttributes A{};
  A.override_redirect = True;
  A.background_pixel = 0x506070;
  A.event_mask = SubstructureNotifyMask;
  TTray Tray;
  Tray.Dpy = Dpy;
  Tray.SlotW = argc > 3 ? std::stoi(argv[2]) : 40;
  Tray.SlotH = argc > 3 ? std::stoi(argv[3]) : 22;
  // The strip is high enough for its slots, which it clips.
  const int StripH = std::max(30, Tray.SlotH + 8);
  Tray.Strip = XCreateWindow(Dpy, Root, 0, ScreenH - StripH, ScreenW / 2, StripH, 0, CopyFromParent,
                             InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel | CWEventMask, &A);
  XMapWindow(Dpy, Tray.Strip);

  const std::string Name = "_NET_SYSTEM_TRAY_S" + std::to_string(Screen);
  const Atom Selection = XInternAtom(Dpy, Name.c_str(), False);
  XSetSelectionOwner(Dpy, Selection, Tray.Strip, CurrentTime);
  if (XGetSelectionOwner(Dpy, Selection) != Tray.Strip) return 1;
  XEvent M{};
  M.xclient.type = ClientMessage;
  M.xclient.window = Root;
  M.xclient.message_type = XInternAtom(Dpy, "MANAGER", False);
  M.xclient.format = 32;
  M.xclient.data.l[0] = CurrentTime;
  M.xclient.data.l[1] = static_cast<long>(Selection);
  M.xclient.data.l[2] = static_cast<long>(Tray.Strip);
  XSendEvent(Dpy, Root, False, StructureNotifyMask, &M);
  XSync(Dpy, False);
  std::puts("ready");
  std::fflush(stdout);

  const Atom Opcode = XInternAtom(Dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
  const auto ModeOf = [](const char* Word, TMode Else) {
    if (std::strncmp(Word, "embed", 5) == 0) return TMode::Embed;
    if (std::strncmp(Word, "once", 4) == 0) return TMode::Once;
    if (std::strncmp(Word, "hold", 4) == 0) return TMode::Hold;
    return Else;
  };
  TMode Mode = argc > 1 ? ModeOf(argv[1], TMode::Hold) : TMode::Hold;
  bool Input = true;
  const int XFd = ConnectionNumber(Dpy);
  for (;;) {
    while (XPending(Dpy)) {
      XEvent E;
      XNextEvent(Dpy, &E);
      if (E.type != ClientMessage || E.xclient.message_type != Opcode || E.xclient.data.l[1] != 0)
        continue;
      const auto Client = static_cast<Window>(E.xclient.data.l[2]);
      std::printf("request 0x%lx\n", Client);
      std::fflush(stdout);
      if (Mode == TMode::Embed)
        Tray.TakeIn(Client);
      else
        Tray.Waiting.push_back(Client);
    }
    fd_set Fds;
    FD_ZERO(&Fds);
    if (Input) FD_SET(0, &Fds);
    FD_SET(XFd, &Fds);
    if (select(XFd + 1, &Fds, nullptr, nullptr, nullptr) < 0) return 1;
    if (!Input || !FD_ISSET(0, &Fds)) continue;
    char Line[64];
    if (!std::fgets(Line, sizeof Line, stdin)) {
      Input = false;
      continue;
    }
    Mode = ModeOf(Line, Mode);
    if (Mode != TMode::Hold) Tray.TakeInWaiting();
    if (Mode == TMode::Once) Mode = TMode::Hold;
  }
}
