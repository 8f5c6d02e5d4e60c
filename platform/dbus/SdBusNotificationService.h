#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "forms/INotificationService.h"
#include "platform/dbus/TSdBusConnection.h"

class IPlatform;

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
  static int OnNotified(sd_bus_message* M, void* Self, sd_bus_error* E);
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
