/*
 * Brings a press and an accelerator key together in Click, which hands the modal result to the
 * form before the inherited click runs.
 */
#include "forms/TButton.h"

#include "forms/Accelerator.h"
#include "forms/TForm.h"

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetCaption(const std::string& C) {
  if (C == FCaption) return;
  FCaption = C;
  Changed();
}

void TButton::SetDefault(bool V) {
  if (V == FDefault) return;
  FDefault = V;
  Changed();
}

void TButton::Click() {
  if (FModalResult != mrNone)
    if (TForm* Form = ParentForm()) Form->SetModalResult(FModalResult);
  TWinControl::Click();
}

bool TButton::DialogChar(Word Key) {
  // A button that cannot take the focus leaves its accelerator unhandled.
  if (!IsAccel(Key, FCaption) || !CanFocus()) return false;
  Click();
  return true;
}
