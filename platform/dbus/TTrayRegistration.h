#pragma once

#include <functional>

// The side of the bus the registration rules drive: asks the tray's watcher
// to take the item. The answer comes back through TTrayRegistration::Replied
// with the same ticket.
class ITrayWatcherCalls {
 public:
  virtual ~ITrayWatcherCalls() = default;
  virtual void Register(unsigned Ticket) = 0;
};

// When the item registers with the tray's watcher, registers again, or gives
// up, without the bus. The watcher is the panel's: it goes when the panel
// restarts and comes back with a new owner, and the item registers with
// each new owner. A refusal gives up until the watcher's owner changes.
// HostChanged hears what the clock should believe, once per change; after
// a successful Start the clock believes the item shown.
class TTrayRegistration {
 public:
  TTrayRegistration(ITrayWatcherCalls& Calls, std::function<void(bool)> HostChanged);

  // The item is offered; WatcherOwned tells whether a watcher runs now.
  // False, and nothing asked, where none does.
  bool Start(bool WatcherOwned);
  // The item is withdrawn: nothing more is asked or told.
  void Stop();
  // The watcher's name got a new owner (true) or lost its owner (false).
  void WatcherChanged(bool Owned);
  // The watcher's answer to the Register with Ticket; a stale one (to an
  // earlier owner) is ignored.
  void Replied(unsigned Ticket, bool Accepted);

  bool Registered() const { return FState == TState::Registered; }

 private:
  enum class TState { Off, Registering, Registered, Waiting };
  void Ask();
  void Tell(bool Shown);

  ITrayWatcherCalls& FCalls;
  std::function<void(bool)> FHostChanged;
  TState FState = TState::Off;
  unsigned FTicket = 0;
  bool FBelieved = false;
};
