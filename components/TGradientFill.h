#pragma once

#include <cstdint>

#include "forms/TGraphicControl.h"

enum TFillDirection { fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft };
using TNumberOfColors = std::uint8_t;

// Fills its area with a linear gradient of NumberOfColors solid bands. The
// begin colour lies at the side the direction's name starts from.
class TGradientFill : public TGraphicControl {
 public:
  explicit TGradientFill(TComponent* AOwner);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool V);
  TColor BeginColor() const { return FBeginColor; }
  void SetBeginColor(TColor C);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor C);
  TFillDirection FillDirection() const { return FFillDirection; }
  void SetFillDirection(TFillDirection D);
  TNumberOfColors NumberOfColors() const { return FNumberOfColors; }
  // 0 is out of range and is taken as 1.
  void SetNumberOfColors(TNumberOfColors N);

  void Paint(TCanvas& Canvas, TPoint Origin) override;

 private:
  // A colour change shows at once, without waiting for the next paint.
  void DrawNow();

  TFillDirection FFillDirection = fdTopToBottom;
  TColor FBeginColor = clBlue;
  TColor FEndColor = clBlack;
  bool FAutoSize = false;
  TNumberOfColors FNumberOfColors = 16;
};
