#pragma once

#include <memory>
#include <vector>

#include "forms/ITrayItemService.h"
#include "forms/TLocalTime.h"

class IWindowSystem;
class TForm1;
class TTrayIconPictures;

// The clock as a tray item of the desktop's own tray protocol, where no
// system tray takes the window in (or only KDE's proxy does): the host
// draws the time as the item's icon, the clock's tooltip and its menu; the
// clock window itself stays hidden meanwhile.
class TTrayItem : public ITrayItemHandler {
 public:
  // Service may be null: then there is never an item.
  TTrayItem(TForm1& Form, IWindowSystem& Windows, ITrayItemService* Service);
  ~TTrayItem() override;
  TTrayItem(const TTrayItem&) = delete;
  TTrayItem& operator=(const TTrayItem&) = delete;

  // Whether a host runs now that would show an item.
  bool HostRunning() const;
  // Offers the item with the time's icon and tooltip; false where no host
  // takes it.
  bool Show();
  // The taskbar layout was left: the item goes, except while its host is
  // away, when the item waits offered for the host to come back.
  void Leave();
  // The item goes, whatever state it is in.
  void Withdraw();
  bool Shown() const { return FState == TState::Shown; }
  // Offered, but its host went away.
  bool Lost() const { return FState == TState::Lost; }

  // Every second: a new icon and tooltip where the time's hh:mm or the
  // display style changed; otherwise one comparison and nothing sent.
  void Tick(const TLocalTime& Time, int Style);
  // The alarm time changed: the tooltip says so at once.
  void AlarmChanged();
  // A check mark or caption of the menu may have changed.
  void MenuChanged();

  void TrayItemActivated() override;
  void TrayItemMenuAsked(int X, int Y) override;
  void TrayItemHostChanged(bool Shown) override;

 private:
  enum class TState { Hidden, Shown, Lost };
  void SendIcon();
  void SendToolTip(const TLocalTime& Time);

  TForm1& FForm;
  IWindowSystem& FWindows;
  ITrayItemService* FService;
  TState FState = TState::Hidden;
  // Made when the item is first shown: the idle clock keeps none.
  std::unique_ptr<TTrayIconPictures> FPictures;
  // The pictures as sent, kept so that each minute's reuse their storage.
  std::vector<TTrayIconPixmap> FIcon;
};
