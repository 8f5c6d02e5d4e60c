#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/ITrayItemService.h"
#include "platform/dbus/TDbusMenuModel.h"
#include "platform/dbus/TTrayRegistration.h"

class IPlatform;
class IUiSession;
class TSdBusConnection;
// As sd-bus's header names it: the program that makes the service does
// not need that header.
typedef struct sd_bus_slot sd_bus_slot;

// The clock as a StatusNotifierItem on the session bus, with its menu as a
// com.canonical.dbusmenu beside it. The bus is opened when the item is
// first asked about; without the library or the bus there is no host. A
// click into the menu runs its command inside the session's error handler.
class SdBusTrayItemService : public ITrayItemService, private ITrayWatcherCalls {
 public:
  SdBusTrayItemService(IPlatform& Platform, IUiSession& Session);
  ~SdBusTrayItemService() override;

  bool HostRunning() override;
  bool Show(ITrayItemHandler& Handler, TPopupMenu& Menu) override;
  void Hide() override;
  void SetIcon(const std::vector<TTrayIconPixmap>& Pictures) override;
  void SetToolTip(const std::string& Title, const std::string& Text) override;
  void MenuChanged() override;

  // The item's well-known name on the bus.
  const std::string& BusName() const { return FBusName; }

 private:
  bool Connect();
  bool WatcherRunning();
  void Register(unsigned Ticket) override;
  void Emit(const char* Path, const char* Interface, const char* Member);
  void SendMenuChanges();
  void DropSlots();
  // sd-bus's callbacks and the objects' tables, which need its header.
  struct TCallbacks;

  IPlatform& FPlatform;
  IUiSession& FSession;
  std::unique_ptr<TSdBusConnection> FBus;
  bool FTriedBus = false;
  std::string FBusName;
  ITrayItemHandler* FHandler = nullptr;
  // Shared with a click under way, which may withdraw the item.
  std::shared_ptr<TDbusMenuModel> FMenu;
  TTrayRegistration FRegistration;
  sd_bus_slot* FItemSlot = nullptr;
  sd_bus_slot* FMenuSlot = nullptr;
  sd_bus_slot* FMatchSlot = nullptr;
  sd_bus_slot* FRegisterSlot = nullptr;
  unsigned FRegisterTicket = 0;
  bool FNamed = false;
  // Whether the watcher's name has an owner, as last heard.
  bool FWatcherOwned = false;
  std::vector<TTrayIconPixmap> FIcon;
  std::string FToolTipTitle;
  std::string FToolTipText;
};
