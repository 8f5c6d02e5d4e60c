#include "platform/x11/X11StayOnTop.h"

#include <utility>

#include "platform/os/SteadySeconds.h"
#include "platform/x11/X11Stacking.h"
#include "platform/x11/X11Window.h"

X11StayOnTop::X11StayOnTop(Display* Dpy, IX11EventLoop& Loop, std::function<Window()> Kept)
    : FDisplay(Dpy), FLoop(Loop), FKept(std::move(Kept)) {}

X11StayOnTop::~X11StayOnTop() {
  FLoop.RemoveTimeout(CheckDue, this);
}

void X11StayOnTop::Obscured(bool Covered) {
  FObscured = Covered;
  Check();
}

void X11StayOnTop::Check() {
  if (!FObscured) return;
  const Window W = FKept();
  if (!W) return;
  const double Now = SteadySeconds();
  const double Wait = FRaiseThrottle.Delay(Now);
  if (Wait > 0) {
    Schedule(Wait);
    return;
  }
  // Visibility counts the screen's edges too: only windows matter here.
  const TCover Cover = CoverOf(FDisplay, W);
  if (Cover == TCover::Ordinary) {
    X11Window(FDisplay, W).Raise();
    FRaiseThrottle.Raised(Now);
  }
  // A window may come over this one while another one covers it already,
  // and no new visibility change tells of it: look again while any does.
  if (Cover != TCover::Nothing) Schedule(1.0);
}

void X11StayOnTop::Schedule(double Delay) {
  if (FCheckScheduled) return;
  FCheckScheduled = true;
  FLoop.AddTimeout(Delay, CheckDue, this);
}

void X11StayOnTop::CheckDue(void* Data) {
  auto* Self = static_cast<X11StayOnTop*>(Data);
  Self->FCheckScheduled = false;
  Self->Check();
}
