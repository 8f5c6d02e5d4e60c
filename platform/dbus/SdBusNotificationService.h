#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/INotificationService.h"

class IPlatform;
class TSdBusConnection;
// As sd-bus's header names it: the program that makes the service does
// not need that header.
typedef struct sd_bus_slot sd_bus_slot;

// Desktop notifications through org.freedesktop.Notifications on the
// session bus. Every call is sent without waiting for its answer; the bus is
// opened at the first notification. Each one replaces the last, and is
// closed after its time by the clock as well, as some servers keep it.
class SdBusNotificationService : public INotificationService {
 public:
  explicit SdBusNotificationService(IPlatform& Platform);
  ~SdBusNotificationService() override;

  void Notify(const std::string& Summary, const std::string& Body, const TBitmap& Icon,
              int Seconds) override;

 private:
  // The answer's callback, which needs sd-bus's header.
  struct TCallbacks;
  void Close();
  void StopCloseTimer();

  IPlatform& FPlatform;
  std::unique_ptr<TSdBusConnection> FBus;
  bool FTriedBus = false;
  sd_bus_slot* FNotifySlot = nullptr;
  // The server's id of the last notification, 0 before the first answer.
  uint32_t FLastId = 0;
  int FSeconds = 0;
  int FCloseTimer = 0;
};
