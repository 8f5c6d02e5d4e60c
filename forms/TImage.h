#pragma once

#include "forms/TGraphicControl.h"
#include "forms/TPicture.h"

// Shows its picture unscaled at its top-left corner, clipped to its bounds;
// without a picture the parent's colour shows through.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);

  // Transparent, the picture's clNone pixels let the parent show through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool V);

  TPicture& Picture() { return FPicture; }
  const TPicture& Picture() const { return FPicture; }

  void Paint(TCanvas& Canvas, TPoint Origin) override;

 private:
  TPicture FPicture;
  bool FTransparent = false;
};
