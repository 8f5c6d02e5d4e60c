#include "platform/x11/X11ManagerMove.h"

#include <X11/Xatom.h>

#include <utility>

#include "platform/os/SteadySeconds.h"
#include "platform/x11/TIgnoredXErrors.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ClientMessage.h"
#include "platform/x11/X11Property.h"

namespace {

// A window manager that ended leaves its properties on the root window; the
// one running names a window of its own that names itself.
bool EwmhManagerRuns(Display* Dpy) {
  const Atom CheckName = X11Atoms::Of(Dpy, "_NET_SUPPORTING_WM_CHECK");
  const Window Check =
      X11Property(Dpy, DefaultRootWindow(Dpy), CheckName, XA_WINDOW, 1).OnlyWindow();
  if (!Check) return false;
  // A stale property may name a destroyed window. The read then raises an error, which is dropped
  // here, and gives 0, which differs from Check.
  TIgnoredXErrors Guard(Dpy);
  return X11Property(Dpy, Check, CheckName, XA_WINDOW, 1).OnlyWindow() == Check;
}

}  // namespace

X11ManagerMove::X11ManagerMove(Display* Dpy, IX11EventLoop& Loop, std::function<Window()> Shown,
                               std::function<void()> Ended)
    : FDisplay(Dpy), FLoop(Loop), FShown(std::move(Shown)), FEnded(std::move(Ended)) {}

X11ManagerMove::~X11ManagerMove() {
  FLoop.RemoveTimeout(CheckDue, this);
}

bool X11ManagerMove::Available() const {
  if (!EwmhManagerRuns(FDisplay)) return false;
  return X11Property(FDisplay, DefaultRootWindow(FDisplay),
                     X11Atoms::Of(FDisplay, "_NET_SUPPORTED"), XA_ATOM, 4096)
      .Holds(X11Atoms::Of(FDisplay, "_NET_WM_MOVERESIZE"));
}

void X11ManagerMove::Start(Window W, int RootX, int RootY, TPoint Place) {
  FWindow = W;
  FPressX = RootX;
  FPressY = RootY;
  XUngrabPointer(FDisplay, CurrentTime);
  Send(MoveResizeMove);
  FAsked = true;
  FWatch.Started(SteadySeconds(), Place);
  FLoop.RemoveTimeout(CheckDue, this);
  FLoop.AddTimeout(CheckInterval, CheckDue, this);
}

void X11ManagerMove::Released() {
  if (!FAsked) return;
  FAsked = false;
  if (!FWatch.Released()) Send(MoveResizeCancel);
}

void X11ManagerMove::Moved(TPoint Place) {
  FWatch.Moved(SteadySeconds(), Place);
}

void X11ManagerMove::CheckDue(void* Data) {
  auto* Self = static_cast<X11ManagerMove*>(Data);
  const Window W = Self->FShown();
  // Returning without RepeatTimeout ends the polling, and FEnded is not called.
  if (!Self->FWatch.Active() || !W) return;
  Window Root, Child;
  int RootX, RootY, X, Y;
  unsigned Mask = 0;
  XQueryPointer(Self->FDisplay, W, &Root, &Child, &RootX, &RootY, &X, &Y, &Mask);
  if (!Self->FWatch.Over(SteadySeconds(), Mask & Button1Mask)) {
    Self->FLoop.RepeatTimeout(CheckInterval, CheckDue, Data);
    return;
  }
  // Cleared first, so that Asked() is already false when FEnded runs.
  Self->FAsked = false;
  Self->FEnded();
}

void X11ManagerMove::Send(long Action) const {
  // With the first button, asked by an ordinary application.
  X11ClientMessage(FDisplay, FWindow, X11Atoms::Of(FDisplay, "_NET_WM_MOVERESIZE"),
                   {FPressX, FPressY, Action, 1, 1})
      .SendToManager();
  XFlush(FDisplay);
}
