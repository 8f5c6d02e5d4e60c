#include "platform/x11/X11Embedding.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "platform/x11/X11ForeignWindows.h"

namespace {

X11ForeignWindows& ForeignWindows() {
  static X11ForeignWindows Windows;
  return Windows;
}

XErrorHandler PreviousHandler = nullptr;

// One system handler serves every embedding alive.
std::vector<X11Embedding*>& Live() {
  static std::vector<X11Embedding*> All;
  return All;
}

int IgnoreForeignErrors(Display* Dpy, XErrorEvent* E) {
  if (ForeignWindows().Ignores(E->resourceid, E->serial)) return 0;
  return PreviousHandler ? PreviousHandler(Dpy, E) : 0;
}

Atom AtomOf(const char* Name) {
  return XInternAtom(fl_display, Name, False);
}

void SetXEmbedInfo(Window W, bool Mapped) {
  const long Info[2] = {0, Mapped ? 1 : 0};  // XEmbed version 0, flags
  const Atom XEmbedInfo = AtomOf("_XEMBED_INFO");
  XChangeProperty(fl_display, W, XEmbedInfo, XEmbedInfo, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Info), 2);
}

}  // namespace

X11Embedding::X11Embedding(Fl_Window& Host, TForm& Form) : FWindow(Host), FForm(Form) {
  const std::string Selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(fl_display));
  FTraySelection = AtomOf(Selection.c_str());
  if (!PreviousHandler) {
    XSync(fl_display, False);
    PreviousHandler = XSetErrorHandler(IgnoreForeignErrors);
  }
  // A tray announces itself to the root window's structure listeners.
  const Window Root = DefaultRootWindow(fl_display);
  XWindowAttributes A;
  if (XGetWindowAttributes(fl_display, Root, &A))
    XSelectInput(fl_display, Root, A.your_event_mask | StructureNotifyMask);
  if (Live().empty()) Fl::add_system_handler(HandleEvent, nullptr);
  Live().push_back(this);
}

X11Embedding::~X11Embedding() {
  std::erase(Live(), this);
  if (Live().empty()) Fl::remove_system_handler(HandleEvent);
  Fl::remove_timeout(Lost, this);
  Fl::remove_timeout(TrayAnnounced, this);
  if (!fl_display) return;
  DropStandIn();
  LetGoAll();
}

void X11Embedding::SetParent(TWindowHandle Parent) {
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
  FDock = XGetSelectionOwner(fl_display, FTraySelection) != None;
  return FDock;
}

void X11Embedding::Shown() {
  if (!Wanted() || !FWindow.shown()) return;
  const Window W = fl_xid(&FWindow);
  FInside = W;
  Use(W);
  if (FParent) {
    Use(FParent);
    XReparentWindow(fl_display, W, FParent, 0, 0);
  } else {
    // The tray maps the window itself once it has taken it in.
    XUnmapWindow(fl_display, W);
    SetXEmbedInfo(W, true);
    SetSizeHints();
    RequestDock(W);
  }
  XFlush(fl_display);
}

void X11Embedding::SetSizeHints() {
  // Trays size their clients from these hints: trayer shrinks a client
  // without them to a pixel.
  XSizeHints* Hints = XAllocSizeHints();
  Hints->flags = PMinSize | PBaseSize;
  Hints->min_width = Hints->base_width = FAskedWidth;
  Hints->min_height = Hints->base_height = FAskedHeight;
  XSetWMNormalHints(fl_display, FInside, Hints);
  XFree(Hints);
}

void X11Embedding::RequestDock(Window Client) {
  const Window Tray = XGetSelectionOwner(fl_display, FTraySelection);
  if (Tray == None) {
    if (Client == FInside) Fl::add_timeout(0.0, Lost, this);
    return;
  }
  ForeignWindows().Use(Tray);
  XEvent E{};
  E.xclient.type = ClientMessage;
  E.xclient.window = Tray;
  E.xclient.message_type = AtomOf("_NET_SYSTEM_TRAY_OPCODE");
  E.xclient.format = 32;
  E.xclient.data.l[0] = CurrentTime;
  E.xclient.data.l[1] = 0;  // request dock
  E.xclient.data.l[2] = static_cast<long>(Client);
  XSendEvent(fl_display, Tray, False, NoEventMask, &E);
  ForeignWindows().LetGo(Tray, NextRequest(fl_display));
}

void X11Embedding::Use(Window W) {
  if (std::find(FUsed.begin(), FUsed.end(), W) != FUsed.end()) return;
  FUsed.push_back(W);
  ForeignWindows().Use(W);
}

void X11Embedding::LetGoAll() {
  // The host has destroyed or given up its window before this; the requests
  // that did so may still fail.
  for (Window W : FUsed) ForeignWindows().LetGo(W, NextRequest(fl_display));
  FUsed.clear();
  ForeignWindows().Prune(LastKnownRequestProcessed(fl_display));
}

void X11Embedding::AskOnBehalf() {
  const Window Tray = XGetSelectionOwner(fl_display, FTraySelection);
  if (Tray == None || Tray == FWokenTray) return;
  XSetWindowAttributes A{};
  A.override_redirect = True;
  A.event_mask = StructureNotifyMask;
  FStandIn =
      XCreateWindow(fl_display, DefaultRootWindow(fl_display), -1, -1, 1, 1, 0, CopyFromParent,
                    InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &A);
  ForeignWindows().Use(FStandIn);
  // Not to be shown: it is dropped as soon as the tray has taken it in.
  SetXEmbedInfo(FStandIn, false);
  RequestDock(FStandIn);
  XFlush(fl_display);
}

void X11Embedding::DropStandIn() {
  if (!FStandIn) return;
  XDestroyWindow(fl_display, FStandIn);
  ForeignWindows().LetGo(FStandIn, NextRequest(fl_display));
  FStandIn = 0;
}

int X11Embedding::HandleEvent(void* Event, void*) {
  bool Consumed = false;
  for (X11Embedding* Self : Live()) Consumed |= Self->Handle(*static_cast<XEvent*>(Event));
  return Consumed ? 1 : 0;
}

bool X11Embedding::Handle(const XEvent& E) {
  const Window Root = DefaultRootWindow(fl_display);
  if (E.type == ClientMessage && E.xclient.window == Root &&
      E.xclient.message_type == AtomOf("MANAGER") &&
      static_cast<Atom>(E.xclient.data.l[1]) == FTraySelection) {
    DropStandIn();
    FWokenTray = 0;
    Fl::add_timeout(0.0, TrayAnnounced, this);
    return false;
  }
  if (FStandIn && E.type == ReparentNotify && E.xreparent.window == FStandIn) {
    if (E.xreparent.parent != Root) {
      // The tray is awake and takes windows in: time to ask for ours again.
      FWokenTray = XGetSelectionOwner(fl_display, FTraySelection);
      DropStandIn();
      Fl::add_timeout(0.0, TrayAnnounced, this);
    }
    return true;
  }
  if (!FInside) return false;
  if (E.type == DestroyNotify && E.xdestroywindow.window == FInside) {
    // FLTK would treat this as a close request and then trip over the
    // destroyed window; the window is made anew once the event is over.
    FInside = 0;
    Fl::add_timeout(0.0, Lost, this);
    return true;
  }
  if (E.type == ReparentNotify && E.xreparent.window == FInside) {
    if (E.xreparent.parent == Root) {
      FInside = 0;
      Fl::add_timeout(0.0, Lost, this);
    } else if (FDock) {
      Use(E.xreparent.parent);
      FDocked = true;
      FWokenTray = 0;
      FForm.HandleDocked(E.xreparent.parent);
    }
  }
  return false;
}

void X11Embedding::Lost(void* Data) {
  auto* Self = static_cast<X11Embedding*>(Data);
  Self->FParent = 0;
  Self->FDock = false;
  Application->Guarded([Self] { Self->FForm.HandleUndocked(); });
}

void X11Embedding::TrayAnnounced(void* Data) {
  auto* Self = static_cast<X11Embedding*>(Data);
  Application->Guarded([Self] { Self->FForm.HandleTrayAppeared(); });
}
