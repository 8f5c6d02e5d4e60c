#pragma once

#include "forms/TStrings.h"
#include "forms/TWinControl.h"

// A list of texts with one selectable line. A pick by the user raises
// OnClick; the program's SetItemIndex raises nothing.
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);

  TStrings& Items() { return FItems; }
  const TStrings& Items() const { return FItems; }
  // -1 for no selection.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int I);

  // Input from the peer: the user selected line I; the peer shows it already.
  void UserSelect(int I);

 protected:
  bool AcceptsFocus() const override { return true; }

 private:
  TStrings FItems;
  int FItemIndex = -1;
};
