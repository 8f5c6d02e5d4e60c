#pragma once

#include <string>

#include "forms/TWinControl.h"

class TUpDown;

// A one-line text field. OnChange follows every change of the text, the
// program's own included; setting the text it already has changes nothing.
// The text colour is the font's.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  ~TEdit() override;

  const std::string& Text() const { return FText; }
  void SetText(const std::string& T);
  // Read-only fields take the focus but cannot be typed into.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool V);

  TNotifyEvent OnChange;

  // Spin buttons bound to the field step it with the up and down keys.
  bool KeyDown(Word& Key, TShiftState Shift) override;

  // Input from the peer: the user changed the text; the peer shows it already.
  void UserSetText(const std::string& T);

 protected:
  bool AcceptsFocus() const override { return true; }

 private:
  friend class TUpDown;
  void Change();

  std::string FText;
  bool FReadOnly = false;
  TUpDown* FUpDown = nullptr;
};
