#pragma once

#include <string>

#include "forms/TWinControl.h"

// A captioned frame around other controls. The etched frame is drawn into
// the form's bitmap, half a text line below the top; the peer shows the
// caption over it.
class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);

  void Paint(TCanvas& Canvas, TPoint Origin) override;
  // Alt with the caption's accelerator focuses the first control inside.
  bool DialogChar(Word Key) override;

 private:
  std::string FCaption;
};
