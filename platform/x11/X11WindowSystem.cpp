#include "platform/x11/X11WindowSystem.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "forms/FileIo.h"
#include "forms/TComponent.h"
#include "platform/x11/TIgnoredXErrors.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ErrorFilter.h"
#include "platform/x11/X11Property.h"
#include "platform/x11/X11ServerGrab.h"

namespace {

std::string WindowTitle(Display* Dpy, Window W) {
  const X11Property NetName(Dpy, W, X11Atoms::Of(Dpy, "_NET_WM_NAME"),
                            X11Atoms::Of(Dpy, "UTF8_STRING"), 1024);
  if (NetName.Exists()) return NetName.Text();
  std::string Title;
  char* Name = nullptr;
  if (XFetchName(Dpy, W, &Name) && Name) {
    Title = Name;
    XFree(Name);
  }
  return Title;
}

// Looking for a window asks about every top-level window on the desktop.
// One request and its reply per window would cost a round trip to the server
// each, some hundreds on a busy desktop, and the first look-up holds the
// server for the whole time; so the requests of one level go out together and
// their replies are read after.
using TWindows = std::vector<Window>;

// The WM_CLASS class name of each window, empty where it has none or has
// gone.
std::vector<std::string> ClassNames(xcb_connection_t* C, const TWindows& Windows) {
  std::vector<xcb_get_property_cookie_t> Cookies;
  Cookies.reserve(Windows.size());
  for (Window W : Windows)
    Cookies.push_back(xcb_get_property(C, 0, static_cast<xcb_window_t>(W), XCB_ATOM_WM_CLASS,
                                       XCB_ATOM_STRING, 0, 256));
  std::vector<std::string> Names;
  Names.reserve(Windows.size());
  for (const xcb_get_property_cookie_t& Cookie : Cookies) {
    xcb_generic_error_t* Error = nullptr;
    xcb_get_property_reply_t* Reply = xcb_get_property_reply(C, Cookie, &Error);
    std::free(Error);
    std::string Name;
    if (Reply && Reply->format == 8) {
      // "instance\0class\0": the class is the second string.
      const std::string Value(static_cast<const char*>(xcb_get_property_value(Reply)),
                              static_cast<std::size_t>(xcb_get_property_value_length(Reply)));
      const std::size_t End = Value.find('\0');
      if (End != std::string::npos)
        Name = Value.substr(End + 1, Value.find('\0', End + 1) - End - 1);
    }
    std::free(Reply);
    Names.push_back(std::move(Name));
  }
  return Names;
}

// The children of each window, bottom to top; none where it has gone.
std::vector<TWindows> ChildrenOf(xcb_connection_t* C, const TWindows& Windows) {
  std::vector<xcb_query_tree_cookie_t> Cookies;
  Cookies.reserve(Windows.size());
  for (Window W : Windows) Cookies.push_back(xcb_query_tree(C, static_cast<xcb_window_t>(W)));
  std::vector<TWindows> Children;
  Children.reserve(Windows.size());
  for (const xcb_query_tree_cookie_t& Cookie : Cookies) {
    xcb_generic_error_t* Error = nullptr;
    xcb_query_tree_reply_t* Reply = xcb_query_tree_reply(C, Cookie, &Error);
    std::free(Error);
    TWindows Level;
    if (Reply) {
      const xcb_window_t* First = xcb_query_tree_children(Reply);
      Level.assign(First, First + xcb_query_tree_children_length(Reply));
    }
    std::free(Reply);
    Children.push_back(std::move(Level));
  }
  return Children;
}

}  // namespace

bool X11WindowSystem::Matches(Window W, const std::string& Class, const char* ClassName,
                              const char* WindowName) {
  if (ClassName && !SameText(Class, ClassName)) return false;
  if (!WindowName) return true;
  // Only a window of the class is asked for its title; it may have gone since.
  TIgnoredXErrors Guard(FDisplay);
  return SameText(WindowTitle(FDisplay, W), WindowName);
}

TWindowHandle X11WindowSystem::FindIn(const TWindows& Windows, const char* ClassName,
                                      const char* WindowName, bool Framed) {
  // Errors of these requests come back with their replies and mean "gone".
  xcb_connection_t* C = XGetXCBConnection(FDisplay);
  const std::vector<std::string> Classes = ClassNames(C, Windows);
  // A window manager's frames hold the top-level windows one level down; they
  // come right after their frame, as if they lay in its place.
  std::vector<TWindows> Inner;
  std::vector<std::string> InnerClasses;
  if (Framed) {
    Inner = ChildrenOf(C, Windows);
    TWindows All;
    for (const TWindows& Level : Inner) All.insert(All.end(), Level.begin(), Level.end());
    InnerClasses = ClassNames(C, All);
  }
  std::size_t Next = 0;
  for (std::size_t I = 0; I < Windows.size(); ++I) {
    if (Matches(Windows[I], Classes[I], ClassName, WindowName)) return Windows[I];
    if (!Framed) continue;
    for (Window W : Inner[I])
      if (Matches(W, InnerClasses[Next++], ClassName, WindowName)) return W;
  }
  return 0;
}

TWindowHandle X11WindowSystem::FindWindow(const char* ClassName, const char* WindowName) {
  // A window of our own is known without asking the server, which would
  // mean looking at every window on the desktop.
  for (const TOwnWindow& Own : FOwnWindows)
    if ((!ClassName || SameText(Own.ClassName, ClassName)) &&
        (!WindowName || SameText(Own.Title, WindowName)))
      return Own.Handle;
  // Top-level windows are the root's children, or, once a window manager has
  // framed them, the children of those frames.
  return FindIn(ChildrenOf(XGetXCBConnection(FDisplay), {DefaultRootWindow(FDisplay)}).front(),
                ClassName, WindowName, true);
}

void X11WindowSystem::Exclusively(const std::function<void()>& Action) {
  const X11ServerGrab Grab(FDisplay);
  Action();
}

TWindowHandle X11WindowSystem::FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                               const char* WindowName) {
  return FindIn(ChildrenOf(XGetXCBConnection(FDisplay), {static_cast<Window>(Parent)}).front(),
                ClassName, WindowName, false);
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
  FOwnWindows.push_back({W, ClassName, Title});
  SetWindowText(W, Title);
  return W;
}

void X11WindowSystem::SetWindowText(TWindowHandle W, const std::string& Text) {
  for (TOwnWindow& Own : FOwnWindows)
    if (Own.Handle == W) Own.Title = Text;
  XStoreName(FDisplay, W, Text.c_str());
  XChangeProperty(FDisplay, W, X11Atoms::Of(FDisplay, "_NET_WM_NAME"),
                  X11Atoms::Of(FDisplay, "UTF8_STRING"), 8, PropModeReplace,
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
  int Count = 0;
  XRRMonitorInfo* Monitors = nullptr;
  {
    const unsigned long Request = NextRequest(FDisplay);
    const X11ErrorFilter Refused([Request](const XErrorEvent& E) {
      return E.serial == Request && E.error_code == BadRequest;
    });
    Monitors = XRRGetMonitors(FDisplay, RootWindow(FDisplay, Screen), True, &Count);
  }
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

bool X11WindowSystem::SystemTrayIsProxy() {
  const std::string Selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(FDisplay));
  const Window Owner = XGetSelectionOwner(FDisplay, X11Atoms::Of(FDisplay, Selection.c_str()));
  if (Owner == None) return false;
  constexpr const char* Proxy = "xembedsniproxy";
  // The tray may end while it is looked at: then it is no proxy either.
  TIgnoredXErrors Guard(FDisplay);
  XClassHint Hint{};
  if (XGetClassHint(FDisplay, Owner, &Hint)) {
    const bool Named = (Hint.res_name && SameText(Hint.res_name, Proxy)) ||
                       (Hint.res_class && SameText(Hint.res_class, Proxy));
    if (Hint.res_name) XFree(Hint.res_name);
    if (Hint.res_class) XFree(Hint.res_class);
    if (Named) return true;
  }
  // The proxy's selection window carries no class in every version: its
  // process's name tells, where it runs on this machine.
  const X11Property Pid(FDisplay, Owner, X11Atoms::Of(FDisplay, "_NET_WM_PID"), XA_CARDINAL, 1);
  if (Pid.Items().size() != 1) return false;
  // Read without iostreams, which would bring the C++ runtime's whole locale
  // machinery into the program.
  const std::optional<std::string> Comm =
      ReadWholeFile("/proc/" + std::to_string(Pid.Items()[0]) + "/comm", 64);
  return Comm && (*Comm == std::string(Proxy) + "\n" || *Comm == Proxy);
}

bool X11WindowSystem::PointerPosition(TPoint& Where) {
  Window Root, Child;
  int RootX, RootY, X, Y;
  unsigned Mask;
  if (!XQueryPointer(FDisplay, DefaultRootWindow(FDisplay), &Root, &Child, &RootX, &RootY, &X, &Y,
                     &Mask))
    return false;
  Where = {RootX, RootY};
  return true;
}
