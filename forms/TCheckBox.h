#pragma once

#include <string>

#include "forms/TWinControl.h"

// A check box with its caption to the right. OnClick follows the user's
// toggles (mouse, space, accelerator); the program's SetChecked raises no
// event.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);
  bool Checked() const { return FChecked; }
  void SetChecked(bool V);

  // Alt with the caption's accelerator focuses and toggles the box.
  bool DialogChar(Word Key) override;

  // Input from the peer: the user toggled the box; the peer shows it already.
  void UserSetChecked(bool V);

 protected:
  bool AcceptsFocus() const override { return true; }

 private:
  std::string FCaption;
  bool FChecked = false;
};
