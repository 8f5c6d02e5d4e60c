#pragma once

#include <string>

#include "forms/TWinControl.h"

// A push button. The default button answers Enter and the cancel button Esc
// anywhere in the form; a click sets the form's modal result to the
// button's, before OnClick runs.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);
  bool Default() const { return FDefault; }
  void SetDefault(bool V);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool V) { FCancel = V; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult R) { FModalResult = R; }

  void Click() override;
  bool DialogChar(Word Key) override;

  // Input from the peer: the user pressed the button.
  void UserClick() { Click(); }

 protected:
  bool AcceptsFocus() const override { return true; }

 private:
  std::string FCaption;
  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};
