/*
 * Opens a popup menu through the platform and passes its help requests to the application.
 */
#include "forms/TPopupMenu.h"

#include "forms/TApplication.h"
#include "forms/TForm.h"

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int ScreenX, int ScreenY) {
  if (Application && Application->Quitting()) return;
  // Runs before the menu is shown, so the handler can still change the items.
  if (OnPopup) OnPopup(this);
  if (Application && Application->HasPlatform()) {
    // Lives to the end of the block, so it spans the whole PopupMenu call.
    const TApplication::TModalLoop Loop(Application);
    Application->Platform().PopupMenu(*this, ScreenX, ScreenY);
  }
}

void TPopupMenu::ShowHelp(const TMenuItem* Item) {
  int Context = Item ? Item->HelpContext() : 0;
  if (Context == 0 && FPopupComponent)
    if (TForm* Form = FPopupComponent->ParentForm()) Context = Form->HelpContext();
  if (Application) Application->HelpContext(Context);
}
