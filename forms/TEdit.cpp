/*
 * Holds the field's text and raises OnChange when it differs; only the program's SetText also
 * calls Changed, since the peer already shows typed text.
 */
#include "forms/TEdit.h"

#include "forms/TUpDown.h"

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetColor(clWindow);
  SetTabStop(true);
}

TEdit::~TEdit() {
  // The up-down control points back at this field, so the link is cut before it dangles.
  if (FUpDown) FUpDown->FAssociate = nullptr;
}

void TEdit::SetText(const std::string& T) {
  if (T == FText) return;
  FText = T;
  Changed();
  Change();
}

void TEdit::UserSetText(const std::string& T) {
  if (T == FText) return;
  FText = T;
  Change();
}

void TEdit::SetReadOnly(bool V) {
  if (V == FReadOnly) return;
  FReadOnly = V;
  Changed();
}

void TEdit::Change() {
  if (OnChange) OnChange(this);
}

bool TEdit::KeyDown(Word& Key, TShiftState Shift) {
  if (!FUpDown || !FUpDown->ArrowKeys() || (Shift & (ssAlt | ssCtrl))) return false;
  if (Key != VK_UP && Key != VK_DOWN) return false;
  FUpDown->UserStep(Key == VK_UP ? 1 : -1);
  return true;
}
