#pragma once

#include <string>

#include "forms/TStrings.h"
#include "forms/TWinControl.h"

// A drop-down list without typing, unsorted: the field shows the selected
// item, or nothing. A pick by the user (in the list, with the arrow keys or
// an item's first letter) raises OnClick, and OnChange when the selection
// moved; the program's SetItemIndex raises nothing.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* AOwner);

  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  // -1 for no selection.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int I);
  // The selected item's text, or empty.
  std::string Text() const;

  TNotifyEvent OnChange;

  bool KeyDown(Word& Key, TShiftState Shift) override;

  // Input from the peer: the user picked item I; the peer shows it already.
  void UserSelect(int I);

 protected:
  bool AcceptsFocus() const override { return true; }

 private:
  void ItemsChanged();
  // A pick by the user; the peer needs telling unless it was the peer's.
  void Pick(int I, bool UpdatePeer);

  TStrings FItems;
  int FItemIndex = -1;
};
