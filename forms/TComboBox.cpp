/*
 * Keeps a selected position over a list of strings, with -1 for none. Arrow keys, letters and the
 * peer's own picks meet in Pick, which raises the events, while SetItemIndex and edits of the list
 * only notify through Changed.
 */
#include "forms/TComboBox.h"

#include <algorithm>

#include "forms/TComponent.h"

TComboBox::TComboBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTabStop(true);
  FItems.OnChange = [this] { ItemsChanged(); };
}

void TComboBox::ItemsChanged() {
  // The selection follows the position, not the text: index 2 is cleared once only two items are
  // left.
  if (FItemIndex >= FItems.Count()) FItemIndex = -1;
  Changed();
}

void TComboBox::SetItemIndex(int I) {
  if (I < -1 || I >= FItems.Count()) I = -1;
  if (I == FItemIndex) return;
  FItemIndex = I;
  Changed();
}

std::string TComboBox::Text() const {
  return FItemIndex < 0 ? std::string() : FItems[FItemIndex];
}

void TComboBox::UserSelect(int I) {
  Pick(I, false);
}

void TComboBox::Pick(int I, bool UpdatePeer) {
  if (I < 0 || I >= FItems.Count()) return;
  const bool Moved = I != FItemIndex;
  FItemIndex = I;
  // Picking the selected item again still raises Click, but neither Changed nor OnChange.
  if (Moved && UpdatePeer) Changed();
  Click();
  if (Moved && OnChange) OnChange(this);
}

bool TComboBox::KeyDown(Word& Key, TShiftState Shift) {
  if (Shift & (ssAlt | ssCtrl) || FItems.Count() == 0) return false;
  const int Last = FItems.Count() - 1;
  switch (Key) {
    case VK_UP:
    case VK_LEFT:
      // With nothing selected, max(-2, 0) picks the first item.
      Pick(std::max(FItemIndex - 1, 0), true);
      return true;
    case VK_DOWN:
    case VK_RIGHT:
      Pick(std::min(FItemIndex + 1, Last), true);
      return true;
    case VK_HOME:
      Pick(0, true);
      return true;
    case VK_END:
      Pick(Last, true);
      return true;
    default:
      break;
  }
  if (!((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))) return false;
  // A letter picks the next item that starts with it, round the end.
  const std::string Letter(1, static_cast<char>(Key));
  // From index 1 of three items this tries 2, 0, 1, so the current item comes last.
  for (int Step = 1; Step <= FItems.Count(); ++Step) {
    const int I = (FItemIndex + Step) % FItems.Count();
    if (!FItems[I].empty() && SameText(FItems[I].substr(0, 1), Letter)) {
      Pick(I, true);
      return true;
    }
  }
  return true;
}
