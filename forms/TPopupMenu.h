#pragma once

#include <memory>

#include "forms/TMenuItem.h"

class TControl;

// A context menu: its items, and the control it was last opened on.
class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TMenuItem& Items() { return *FItems; }
  TControl* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TControl* C) { FPopupComponent = C; }
  // Opens the menu with its top-left corner at a screen position.
  void Popup(int ScreenX, int ScreenY);
  // F1 in the open menu: the highlighted item's help topic, or for an item
  // without one (or no item) the topic of the window the menu was opened on.
  void ShowHelp(const TMenuItem* Item);

  TNotifyEvent OnPopup;

 private:
  std::unique_ptr<TMenuItem> FItems;
  TControl* FPopupComponent = nullptr;
};
