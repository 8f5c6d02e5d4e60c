#include "platform/x11/X11Embedding.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ClientMessage.h"
#include "platform/x11/X11ErrorFilter.h"
#include "platform/x11/X11ForeignWindows.h"
#include "platform/x11/X11Property.h"
#include "platform/x11/X11Window.h"

namespace {

X11ForeignWindows& ForeignWindows() {
  // Their errors are dropped from the first embedding on.
  static X11ForeignWindows Windows;
  static const X11ErrorFilter Foreign(
      [](const XErrorEvent& E) { return Windows.Ignores(E.resourceid, E.serial); });
  return Windows;
}

// One event filter serves every embedding alive.
std::vector<X11Embedding*>& Live() {
  static std::vector<X11Embedding*> All;
  return All;
}

void SetXEmbedInfo(Display* Dpy, Window W, bool Mapped) {
  const long Info[2] = {0, Mapped ? 1 : 0};  // XEmbed version 0, flags
  const Atom XEmbedInfo = X11Atoms::Of(Dpy, "_XEMBED_INFO");
  X11Property::Set(Dpy, W, XEmbedInfo, XEmbedInfo, Info);
}

}  // namespace

X11Embedding::X11Embedding(Display* Dpy, IX11EventLoop& Loop, TEvents Events)
    : FDisplay(Dpy), FLoop(Loop), FEvents(std::move(Events)) {
  const std::string Selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(FDisplay));
  FTraySelection = X11Atoms::Of(FDisplay, Selection.c_str());
  // A tray announces itself to the root window's structure listeners.
  X11Window(FDisplay, DefaultRootWindow(FDisplay)).SelectMore(StructureNotifyMask);
  if (Live().empty()) FLoop.AddEventFilter(HandleEvent, nullptr);
  Live().push_back(this);
}

X11Embedding::~X11Embedding() {
  std::erase(Live(), this);
  if (Live().empty()) FLoop.RemoveEventFilter(HandleEvent);
  FLoop.RemoveTimeout(Lost, this);
  FLoop.RemoveTimeout(TrayAnnounced, this);
  DropStandIn();
  LetGoAll();
}

void X11Embedding::SetParent(Window Parent) {
  const bool Unanswered = FDock && !FDocked && !Parent;
  LetGoAll();
  DropStandIn();
  FParent = Parent;
  FDock = false;
  FDocked = false;
  FInside = 0;
  if (Unanswered) AskOnBehalf();
}

bool X11Embedding::Dock(int Width, int Height) {
  LetGoAll();
  DropStandIn();
  FParent = 0;
  FInside = 0;
  FDocked = false;
  FAskedWidth = Width;
  FAskedHeight = Height;
  FDock = XGetSelectionOwner(FDisplay, FTraySelection) != None;
  return FDock;
}

void X11Embedding::Shown(Window W) {
  if (!Wanted()) return;
  FInside = W;
  Use(W);
  if (FParent) {
    Use(FParent);
    XReparentWindow(FDisplay, W, FParent, 0, 0);
  } else {
    // The tray maps the window itself once it has taken it in.
    XUnmapWindow(FDisplay, W);
    SetXEmbedInfo(FDisplay, W, true);
    SetSizeHints();
    RequestDock(W);
  }
  XFlush(FDisplay);
}

void X11Embedding::SetSizeHints() {
  // Trays size their clients from these hints: trayer shrinks a client
  // without them to a pixel.
  XSizeHints* Hints = XAllocSizeHints();
  Hints->flags = PMinSize | PBaseSize;
  Hints->min_width = Hints->base_width = FAskedWidth;
  Hints->min_height = Hints->base_height = FAskedHeight;
  XSetWMNormalHints(FDisplay, FInside, Hints);
  XFree(Hints);
}

void X11Embedding::RequestDock(Window Client) {
  const Window Tray = XGetSelectionOwner(FDisplay, FTraySelection);
  if (Tray == None) {
    if (Client == FInside) FLoop.AddTimeout(0.0, Lost, this);
    return;
  }
  ForeignWindows().Use(Tray);
  // At no particular time: request dock for Client.
  X11ClientMessage(FDisplay, Tray, X11Atoms::Of(FDisplay, "_NET_SYSTEM_TRAY_OPCODE"),
                   {CurrentTime, 0, static_cast<long>(Client)})
      .SendTo(Tray);
  ForeignWindows().LetGo(Tray, NextRequest(FDisplay));
}

void X11Embedding::Use(Window W) {
  if (std::find(FUsed.begin(), FUsed.end(), W) != FUsed.end()) return;
  FUsed.push_back(W);
  ForeignWindows().Use(W);
}

void X11Embedding::LetGoAll() {
  // The owner has destroyed or given up its window before this; the
  // requests that did so may still fail.
  for (Window W : FUsed) ForeignWindows().LetGo(W, NextRequest(FDisplay));
  FUsed.clear();
  ForeignWindows().Prune(LastKnownRequestProcessed(FDisplay));
}

void X11Embedding::AskOnBehalf() {
  const Window Tray = XGetSelectionOwner(FDisplay, FTraySelection);
  if (Tray == None || Tray == FWokenTray) return;
  XSetWindowAttributes A{};
  A.override_redirect = True;
  A.event_mask = StructureNotifyMask;
  FStandIn = XCreateWindow(FDisplay, DefaultRootWindow(FDisplay), -1, -1, 1, 1, 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &A);
  ForeignWindows().Use(FStandIn);
  // Not to be shown: it is dropped as soon as the tray has taken it in.
  SetXEmbedInfo(FDisplay, FStandIn, false);
  RequestDock(FStandIn);
  XFlush(FDisplay);
}

void X11Embedding::DropStandIn() {
  if (!FStandIn) return;
  XDestroyWindow(FDisplay, FStandIn);
  ForeignWindows().LetGo(FStandIn, NextRequest(FDisplay));
  FStandIn = 0;
}

int X11Embedding::HandleEvent(void* Event, void*) {
  bool Consumed = false;
  for (X11Embedding* Self : Live()) Consumed |= Self->Handle(*static_cast<XEvent*>(Event));
  return Consumed ? 1 : 0;
}

bool X11Embedding::Handle(const XEvent& E) {
  const Window Root = DefaultRootWindow(FDisplay);
  if (E.type == ClientMessage && E.xclient.window == Root &&
      E.xclient.message_type == X11Atoms::Of(FDisplay, "MANAGER") &&
      static_cast<Atom>(E.xclient.data.l[1]) == FTraySelection) {
    DropStandIn();
    FWokenTray = 0;
    FLoop.AddTimeout(0.0, TrayAnnounced, this);
    return false;
  }
  if (FStandIn && E.type == ReparentNotify && E.xreparent.window == FStandIn) {
    if (E.xreparent.parent != Root) {
      // The tray is awake and takes windows in: time to ask for ours again.
      FWokenTray = XGetSelectionOwner(FDisplay, FTraySelection);
      DropStandIn();
      FLoop.AddTimeout(0.0, TrayAnnounced, this);
    }
    return true;
  }
  if (!FInside) return false;
  if (E.type == DestroyNotify && E.xdestroywindow.window == FInside) {
    // The toolkit would treat this as a close request and then trip over the
    // destroyed window; the window is made anew once the event is over.
    FInside = 0;
    FLoop.AddTimeout(0.0, Lost, this);
    return true;
  }
  if (E.type == ReparentNotify && E.xreparent.window == FInside) {
    if (E.xreparent.parent == Root) {
      FInside = 0;
      FLoop.AddTimeout(0.0, Lost, this);
    } else if (FDock) {
      Use(E.xreparent.parent);
      FDocked = true;
      FWokenTray = 0;
      FEvents.Docked(E.xreparent.parent);
    }
  }
  return false;
}

void X11Embedding::Lost(void* Data) {
  auto* Self = static_cast<X11Embedding*>(Data);
  Self->FParent = 0;
  Self->FDock = false;
  Self->FEvents.Lost();
}

void X11Embedding::TrayAnnounced(void* Data) {
  static_cast<X11Embedding*>(Data)->FEvents.TrayAppeared();
}
