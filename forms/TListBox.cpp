/*
 * Keeps the selected index within the item list, for program changes and user picks alike.
 */
#include "forms/TListBox.h"

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTabStop(true);
  FItems.OnChange = [this] {
    // Once the list has shrunk to 3 items, index 3 becomes -1.
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    Changed();
  };
}

void TListBox::SetItemIndex(int I) {
  if (I < -1 || I >= FItems.Count()) I = -1;
  if (I == FItemIndex) return;
  FItemIndex = I;
  Changed();
}

void TListBox::UserSelect(int I) {
  if (I < 0 || I >= FItems.Count()) return;
  FItemIndex = I;
  Click();
}
