#include "forms/TUpDown.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "forms/TEdit.h"

namespace {

// The whole text as a decimal number, or false.
bool ParseInt(const std::string& Text, int& Value) {
  const char* End = Text.data() + Text.size();
  const auto [Ptr, Error] = std::from_chars(Text.data(), End, Value);
  return Error == std::errc() && Ptr == End && !Text.empty();
}

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 15, 21);
}

TUpDown::~TUpDown() {
  SetAssociate(nullptr);
}

void TUpDown::SetAssociate(TEdit* Edit) {
  if (Edit == FAssociate) return;
  if (FAssociate) FAssociate->FUpDown = nullptr;
  FAssociate = Edit;
  if (!FAssociate) return;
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
  return std::clamp(V, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::SetPosition(int V) {
  FPosition = Clamped(V);
  if (FAssociate) FAssociate->SetText(std::to_string(FPosition));
}

void TUpDown::UserStep(int Direction) {
  int Current = FPosition;
  if (FAssociate) ParseInt(FAssociate->Text(), Current);
  int Next = Current + Direction * FIncrement;
  if (Next > FMax || Next < FMin) {
    if (!FWrap)
      Next = Clamped(Next);
    else
      Next = Next > FMax ? FMin : FMax;
  }
  if (Next == Current) return;
  bool Allow = true;
  if (OnChanging) OnChanging(this, Allow);
  if (!Allow) return;
  SetPosition(Next);
  if (OnClick) OnClick(this, Direction > 0 ? btNext : btPrev);
}
