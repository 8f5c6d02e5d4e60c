#pragma once

#include "forms/TGraphicControl.h"

enum TBevelStyle { bsLowered, bsRaised };

// A 3D box outline drawn on the parent; its inside stays transparent.
class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner);

  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle S);

  void Paint(TCanvas& Canvas, TPoint Origin) override;

 private:
  TBevelStyle FStyle = bsLowered;
};
