#include "platform/X11WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <string>

#include "forms/TComponent.h"
#include "platform/TIgnoredXErrors.h"

namespace {

std::string WindowTitle(Display* Dpy, Window W) {
  std::string Title;
  Atom Type;
  int Format;
  unsigned long Count, After;
  unsigned char* Data = nullptr;
  const Atom NetName = XInternAtom(Dpy, "_NET_WM_NAME", False);
  const Atom Utf8 = XInternAtom(Dpy, "UTF8_STRING", False);
  if (XGetWindowProperty(Dpy, W, NetName, 0, 1024, False, Utf8, &Type, &Format, &Count, &After,
                         &Data) == Success &&
      Data) {
    Title.assign(reinterpret_cast<char*>(Data), Count);
    XFree(Data);
    return Title;
  }
  char* Name = nullptr;
  if (XFetchName(Dpy, W, &Name) && Name) {
    Title = Name;
    XFree(Name);
  }
  return Title;
}

// The monitor request that a server without monitors may refuse; any other
// error goes to the handler in force before it.
unsigned long MonitorsRequest = 0;
XErrorHandler OtherXErrors = nullptr;

int IgnoreRefusedMonitors(Display* Dpy, XErrorEvent* Error) {
  if (Error->serial == MonitorsRequest && Error->error_code == BadRequest) return 0;
  return OtherXErrors ? OtherXErrors(Dpy, Error) : 0;
}

}  // namespace

bool X11WindowSystem::Matches(Window W, const char* ClassName, const char* WindowName) {
  if (ClassName) {
    XClassHint Hint{};
    if (!XGetClassHint(FDisplay, W, &Hint)) return false;
    const bool Same = Hint.res_class && SameText(Hint.res_class, ClassName);
    XFree(Hint.res_name);
    XFree(Hint.res_class);
    if (!Same) return false;
  }
  return !WindowName || SameText(WindowTitle(FDisplay, W), WindowName);
}

TWindowHandle X11WindowSystem::FindWindow(const char* ClassName, const char* WindowName) {
  // Top-level windows are the root's children, or, once a window manager has
  // framed them, the children of those frames.
  TIgnoredXErrors Guard(FDisplay);
  Window Root, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(FDisplay, DefaultRootWindow(FDisplay), &Root, &Parent, &Children, &Count))
    return 0;
  TWindowHandle Found = 0;
  for (unsigned I = 0; I < Count && !Found; ++I) {
    if (Matches(Children[I], ClassName, WindowName)) {
      Found = Children[I];
      break;
    }
    Window R2, P2, *Inner = nullptr;
    unsigned N = 0;
    if (XQueryTree(FDisplay, Children[I], &R2, &P2, &Inner, &N)) {
      for (unsigned J = 0; J < N && !Found; ++J)
        if (Matches(Inner[J], ClassName, WindowName)) Found = Inner[J];
      if (Inner) XFree(Inner);
    }
  }
  if (Children) XFree(Children);
  return Found;
}

void X11WindowSystem::Exclusively(const std::function<void()>& Action) {
  // The server grab holds every other client's requests until it ends.
  XGrabServer(FDisplay);
  try {
    Action();
  } catch (...) {
    XUngrabServer(FDisplay);
    XFlush(FDisplay);
    throw;
  }
  XUngrabServer(FDisplay);
  XFlush(FDisplay);
}

TWindowHandle X11WindowSystem::FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                               const char* WindowName) {
  TIgnoredXErrors Guard(FDisplay);
  Window Root, Up, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(FDisplay, Parent, &Root, &Up, &Children, &Count)) return 0;
  TWindowHandle Found = 0;
  for (unsigned I = 0; I < Count && !Found; ++I)
    if (Matches(Children[I], ClassName, WindowName)) Found = Children[I];
  if (Children) XFree(Children);
  return Found;
}

TRect X11WindowSystem::GetClientRect(TWindowHandle W) {
  TIgnoredXErrors Guard(FDisplay);
  XWindowAttributes A;
  if (!W || !XGetWindowAttributes(FDisplay, W, &A)) return TRect{};
  return TRect{0, 0, A.width, A.height};
}

TWindowHandle X11WindowSystem::CreateApplicationWindow(const std::string& ClassName,
                                                       const std::string& Title) {
  const Window W =
      XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), -100, -100, 1, 1, 0, 0, 0);
  XClassHint Hint{};
  std::string Name = FInstanceName;
  Hint.res_name = Name.data();
  std::string Class = ClassName;
  Hint.res_class = Class.data();
  XSetClassHint(FDisplay, W, &Hint);
  SetWindowText(W, Title);
  return W;
}

void X11WindowSystem::SetWindowText(TWindowHandle W, const std::string& Text) {
  XStoreName(FDisplay, W, Text.c_str());
  XChangeProperty(FDisplay, W, XInternAtom(FDisplay, "_NET_WM_NAME", False),
                  XInternAtom(FDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Text.data()),
                  static_cast<int>(Text.size()));
  XFlush(FDisplay);
}

void X11WindowSystem::ShowWindow(TWindowHandle W, int Command) {
  if (!W) return;
  if (Command == SW_HIDE)
    XWithdrawWindow(FDisplay, W, DefaultScreen(FDisplay));
  else
    XMapWindow(FDisplay, W);
  XFlush(FDisplay);
}

TRect X11WindowSystem::PrimaryMonitor() {
  // Placing a window asks several times in a row; one answer serves them all
  // until the event loop runs again.
  if (!FPrimary) FPrimary = QueryPrimaryMonitor();
  return *FPrimary;
}

TRect X11WindowSystem::QueryPrimaryMonitor() {
  const int Screen = DefaultScreen(FDisplay);
  TRect Primary =
      TRect::Bounds(0, 0, DisplayWidth(FDisplay, Screen), DisplayHeight(FDisplay, Screen));
  int EventBase, ErrorBase;
  if (!XRRQueryExtension(FDisplay, &EventBase, &ErrorBase)) return Primary;
  // Monitors came with RandR 1.5; they also cover the virtual ones that split
  // one output. They are asked for without a version query first: a server
  // without them refuses the request, and the screen is the one monitor.
  MonitorsRequest = NextRequest(FDisplay);
  OtherXErrors = XSetErrorHandler(IgnoreRefusedMonitors);
  int Count = 0;
  XRRMonitorInfo* Monitors = XRRGetMonitors(FDisplay, RootWindow(FDisplay, Screen), True, &Count);
  XSetErrorHandler(OtherXErrors);
  if (!Monitors) return Primary;
  // The one marked primary, else the first.
  int Pick = 0;
  for (int I = 0; I < Count; ++I)
    if (Monitors[I].primary) {
      Pick = I;
      break;
    }
  if (Count > 0) {
    const XRRMonitorInfo& M = Monitors[Pick];
    Primary = TRect::Bounds(M.x, M.y, M.width, M.height);
  }
  XRRFreeMonitors(Monitors);
  return Primary;
}
