#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TPopupMenu;

// One picture of a tray item's icon: Width x Height pixels, four bytes each
// (alpha, red, green, blue), rows top to bottom, as tray hosts take them.
struct TTrayIconPixmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Argb;
};

// What the desktop's tray host asks of the clock's item.
class ITrayItemHandler {
 public:
  virtual ~ITrayItemHandler() = default;
  // The user clicked the item (its primary action).
  virtual void TrayItemActivated() = 0;
  // The user asked for the item's menu at X,Y on the screen; negative where
  // the host gave no place (then at the pointer).
  virtual void TrayItemMenuAsked(int X, int Y) = 0;
  // The item is shown by a host now (true), or its host went away (false):
  // a panel restarted, or the session's tray ended.
  virtual void TrayItemHostChanged(bool Shown) = 0;
};

// A tray item of the desktop's own tray protocol (a StatusNotifierItem on
// the session bus): the host draws the item's icon pictures and its menu.
class ITrayItemService {
 public:
  virtual ~ITrayItemService() = default;
  // Whether a tray host runs now to show an item.
  virtual bool HostRunning() = 0;
  // Offers the item, with the menu the host draws; false where no host takes
  // it. While offered, the item comes back by itself when a host restarts
  // and says so through the handler.
  virtual bool Show(ITrayItemHandler& Handler, TPopupMenu& Menu) = 0;
  virtual void Hide() = 0;
  // The icon's pictures, in every size made; sent to the host at once.
  virtual void SetIcon(const std::vector<TTrayIconPixmap>& Pictures) = 0;
  // The tooltip's title and text.
  virtual void SetToolTip(const std::string& Title, const std::string& Text) = 0;
  // The menu's items changed (a check mark, a caption, an item shown or
  // hidden): the host hears what changed.
  virtual void MenuChanged() = 0;
};
