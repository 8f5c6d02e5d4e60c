/*
 * A program's change reaches the peer through Changed, while the user's toggle skips the peer and
 * goes to Click.
 */
#include "forms/TCheckBox.h"

#include "forms/Accelerator.h"

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::SetCaption(const std::string& C) {
  if (C == FCaption) return;
  FCaption = C;
  Changed();
}

void TCheckBox::SetChecked(bool V) {
  if (V == FChecked) return;
  FChecked = V;
  Changed();
}

void TCheckBox::UserSetChecked(bool V) {
  if (V == FChecked) return;
  FChecked = V;
  Click();
}

bool TCheckBox::DialogChar(Word Key) {
  if (!IsAccel(Key, FCaption) || !CanFocus()) return false;
  SetFocus();
  // The state changes before Click, so a handler reading Checked sees the new value.
  SetChecked(!FChecked);
  Click();
  return true;
}
