#pragma once

#include <string>

#include "forms/TGraphicControl.h"

class TWinControl;

// A text on its parent. Its "&" accelerator (Alt with the letter) moves the
// focus to FocusControl. Opaque labels fill their bounds with their colour
// (the parent's by default); transparent ones let what lies below show.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* C) { FFocusControl = C; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment A);
  // Long captions break between words within the label's width.
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool V);
  // Off, "&" is shown as it is and marks no accelerator.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool V);

  void Paint(TCanvas& Canvas, TPoint Origin) override;
  bool DialogChar(Word Key) override;

 private:
  void Update();

  std::string FCaption;
  TWinControl* FFocusControl = nullptr;
  bool FTransparent = false;
  TAlignment FAlignment = taLeftJustify;
  bool FWordWrap = false;
  bool FShowAccelChar = true;
};
