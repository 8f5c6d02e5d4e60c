#include "platform/dbus/TTrayRegistration.h"

#include <utility>

TTrayRegistration::TTrayRegistration(ITrayWatcherCalls& Calls,
                                     std::function<void(bool)> HostChanged)
    : FCalls(Calls), FHostChanged(std::move(HostChanged)) {}

bool TTrayRegistration::Start(bool WatcherOwned) {
  if (!WatcherOwned) {
    FState = TState::Off;
    return false;
  }
  FBelieved = true;
  Ask();
  return true;
}

void TTrayRegistration::Stop() {
  FState = TState::Off;
  // Answers to what was asked before no longer count.
  ++FTicket;
}

void TTrayRegistration::WatcherChanged(bool Owned) {
  if (FState == TState::Off) return;
  if (Owned) {
    // A new owner knows nothing of the item, even one that took over
    // straight from the old.
    Ask();
  } else {
    FState = TState::Waiting;
    ++FTicket;
    Tell(false);
  }
}

void TTrayRegistration::Replied(unsigned Ticket, bool Accepted) {
  if (FState != TState::Registering || Ticket != FTicket) return;
  if (Accepted) {
    FState = TState::Registered;
    Tell(true);
  } else {
    // Asking the same owner again would get the same answer.
    FState = TState::Waiting;
    Tell(false);
  }
}

void TTrayRegistration::Ask() {
  FState = TState::Registering;
  FCalls.Register(++FTicket);
}

void TTrayRegistration::Tell(bool Shown) {
  if (Shown == FBelieved) return;
  FBelieved = Shown;
  if (FHostChanged) FHostChanged(Shown);
}
