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

  TNotifyEvent OnPopup;

 private:
  std::unique_ptr<TMenuItem> FItems;
  TControl* FPopupComponent = nullptr;
};
