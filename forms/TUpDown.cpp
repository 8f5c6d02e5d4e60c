/*
 * Steps a number within a range and writes it to a bound edit field. The field and this object
 * point at each other, and SetAssociate keeps both ends in step. A user's step starts from the
 * field's text, asks OnChanging, stores through SetPosition and then reports to OnClick.
 */
#include "forms/TUpDown.h"

#include <algorithm>
#include <string>

#include "forms/SysUtils.h"
#include "forms/TEdit.h"

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 15, 21);
}

TUpDown::~TUpDown() {
  // Clears the field's pointer to this object, which would otherwise dangle.
  SetAssociate(nullptr);
}

void TUpDown::SetAssociate(TEdit* Edit) {
  if (Edit == FAssociate) return;
  if (FAssociate) FAssociate->FUpDown = nullptr;
  FAssociate = Edit;
  if (!FAssociate) return;
  // A field bound to another TUpDown is taken from it first, so that it has one partner.
  if (FAssociate->FUpDown) FAssociate->FUpDown->FAssociate = nullptr;
  FAssociate->FUpDown = this;
  FAssociate->SetText(std::to_string(FPosition));
}

void TUpDown::SetMin(int V) {
  FMin = V;
  FPosition = Clamped(FPosition);
}

void TUpDown::SetMax(int V) {
  FMax = V;
  FPosition = Clamped(FPosition);
}

int TUpDown::Clamped(int V) const {
  // std::clamp needs its bounds in order, also while Max is below Min.
  return std::clamp(V, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::SetPosition(int V) {
  FPosition = Clamped(V);
  if (FAssociate) FAssociate->SetText(std::to_string(FPosition));
}

void TUpDown::UserStep(int Direction) {
  int Current = FPosition;
  // From the number the field's text begins with, where it begins with one.
  if (FAssociate) Current = LeadingInteger(FAssociate->Text()).value_or(Current);
  int Next = Current + Direction * FIncrement;
  // With Wrap a step past one end lands exactly on the other: in 0 to 100, 98 plus 5 gives 0, not
  // 3.
  if (Next > FMax || Next < FMin) {
    if (!FWrap)
      Next = Clamped(Next);
    else
      Next = Next > FMax ? FMin : FMax;
  }
  // At an end without Wrap nothing moves, and neither event runs.
  if (Next == Current) return;
  bool Allow = true;
  if (OnChanging) OnChanging(this, Allow);
  if (!Allow) return;
  SetPosition(Next);
  if (OnClick) OnClick(this, Direction > 0 ? btNext : btPrev);
}
