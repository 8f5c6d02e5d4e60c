/*
 * Drives sd-bus from the platform's event loop: readable data on the socket or an expired timer
 * leads to Pump, which processes messages until none are left, arms the timer for the next wait
 * and then runs the deferred actions. A failed pass ends the watch and the timer for good.
 */
#include "platform/dbus/TSdBusConnection.h"

#include <poll.h>
#include <time.h>

#include <cstdint>
#include <utility>

#include "forms/IPlatform.h"

std::unique_ptr<TSdBusConnection> TSdBusConnection::Open(IPlatform& Platform) {
  const TSdBusLibrary* Lib = TSdBusLibrary::Get();
  if (!Lib) return nullptr;
  sd_bus* Bus = nullptr;
  if (Lib->OpenUser(&Bus) < 0 || !Bus) return nullptr;
  std::unique_ptr<TSdBusConnection> C(new TSdBusConnection(Platform, *Lib, Bus));
  // Without a watch nothing would wake Pump; dropping C here also closes the bus.
  if (!C->FWatched) return nullptr;
  return C;
}

TSdBusConnection::TSdBusConnection(IPlatform& Platform, const TSdBusLibrary& Lib, sd_bus* Bus)
    : FPlatform(Platform), FLib(Lib), FBus(Bus) {
  FFd = FLib.GetFd(FBus);
  if (FFd >= 0) FWatched = FPlatform.WatchHandle(FFd, [this] { Pump(); });
  // The connection's handshake is under way: sd-bus may wait to write.
  if (FWatched) Arm();
}

TSdBusConnection::~TSdBusConnection() {
  Disarm();
  if (FWatched) FPlatform.UnwatchHandle(FFd);
  if (FBus) FLib.FlushCloseUnref(FBus);
}

void TSdBusConnection::Pump() {
  if (!Alive() || FProcessing) return;
  FProcessing = true;
  int R;
  while ((R = FLib.Process(FBus, nullptr)) > 0) {
  }
  FProcessing = false;
  if (R < 0) {
    // The bus closed (the session ends): stay quiet from now on.
    FAlive = false;
    Disarm();
    if (FWatched) FPlatform.UnwatchHandle(FFd);
    FWatched = false;
    if (FOnClosed) FDeferred.push_back(std::exchange(FOnClosed, nullptr));
  } else {
    Arm();
  }
  // FProcessing is already false and each action is taken off the queue before it runs, so an
  // action that runs its own event loop can pump again without repeating itself.
  while (!FDeferred.empty()) {
    auto Action = std::move(FDeferred.front());
    FDeferred.pop_front();
    Action();
  }
}

void TSdBusConnection::Defer(std::function<void()> Action) {
  FDeferred.push_back(std::move(Action));
}

void TSdBusConnection::Disarm() {
  if (FTimer) FPlatform.StopTimer(FTimer);
  FTimer = 0;
}

void TSdBusConnection::Arm() {
  Disarm();
  unsigned Ms = 0;
  if (FLib.GetEvents(FBus) & POLLOUT) {
    // The watch sees only readability: come back soon to write the rest.
    Ms = 5;
  } else {
    uint64_t Until = 0;
    if (FLib.GetTimeout(FBus, &Until) < 0 || Until == UINT64_MAX) return;
    timespec Now{};
    clock_gettime(CLOCK_MONOTONIC, &Now);
    uint64_t NowUs = static_cast<uint64_t>(Now.tv_sec) * 1000000u + Now.tv_nsec / 1000;
    // Rounded up so the timer does not fire before the deadline: 1500 microseconds left give 2 ms.
    // A wait cut to 60000 ms merely pumps early and arms again.
    uint64_t Left = Until > NowUs ? (Until - NowUs + 999) / 1000 : 0;
    Ms = static_cast<unsigned>(Left > 60000 ? 60000 : Left);
  }
  if (Ms == 0) Ms = 1;
  FTimer = FPlatform.StartTimer(Ms, [this] {
    Disarm();
    Pump();
  });
}
