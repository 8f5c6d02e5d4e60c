#include "forms/TPopupMenu.h"

#include "forms/TApplication.h"

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int ScreenX, int ScreenY) {
  if (OnPopup) OnPopup(this);
  if (Application && Application->HasPlatform())
    Application->Platform().PopupMenu(*this, ScreenX, ScreenY);
}
