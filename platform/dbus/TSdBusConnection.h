#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/dbus/TSdBusLibrary.h"

class IPlatform;

// The user's session bus, served from the UI thread's event loop: its socket
// is watched by the platform, and a platform timer runs where sd-bus waits
// for a reply's timeout or a write. No thread of its own.
class TSdBusConnection {
 public:
  // Nothing where the library or the session bus is missing.
  static std::unique_ptr<TSdBusConnection> Open(IPlatform& Platform);
  ~TSdBusConnection();
  TSdBusConnection(const TSdBusConnection&) = delete;
  TSdBusConnection& operator=(const TSdBusConnection&) = delete;

  const TSdBusLibrary& Lib() const { return FLib; }
  sd_bus* Bus() const { return FBus; }
  // False once the bus went away; then nothing more arrives.
  bool Alive() const { return FBus != nullptr && FAlive; }

  // Serves whatever the bus has for us; call after sending, too, so that
  // the watch and the timer match what sd-bus waits for now.
  void Pump();
  // Runs Action after the bus's callbacks of this pass: a handler that opens
  // a modal dialog must not run inside sd-bus's own processing, which cannot
  // nest.
  void Defer(std::function<void()> Action);
  // Runs once when the bus goes away, after the pass that found it gone.
  void SetOnClosed(std::function<void()> Action) { FOnClosed = std::move(Action); }

 private:
  TSdBusConnection(IPlatform& Platform, const TSdBusLibrary& Lib, sd_bus* Bus);
  void Arm();
  void Disarm();

  IPlatform& FPlatform;
  const TSdBusLibrary& FLib;
  sd_bus* FBus;
  int FFd = -1;
  bool FWatched = false;
  bool FAlive = true;
  bool FProcessing = false;
  int FTimer = 0;
  std::deque<std::function<void()>> FDeferred;
  std::function<void()> FOnClosed;
};
