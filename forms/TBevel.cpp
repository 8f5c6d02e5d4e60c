#include "forms/TBevel.h"

#include "forms/TCanvas.h"

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetStyle(TBevelStyle S) {
  if (S == FStyle) return;
  FStyle = S;
  Invalidate();
}

void TBevel::Paint(TCanvas& Canvas, TPoint Origin) {
  // The light edge runs up the left side from the bottom corner and along
  // the top; the dark edge runs down the right side and back along the bottom.
  const bool Raised = FStyle == bsRaised;
  const int L = Origin.X, T = Origin.Y, R = L + Width() - 1, B = T + Height() - 1;
  Canvas.Brush.Color = Raised ? clBtnHighlight : clBtnShadow;
  Canvas.FillRect(TRect{L, T, L + 1, B + 1});
  Canvas.FillRect(TRect{L, T, R, T + 1});
  Canvas.Brush.Color = Raised ? clBtnShadow : clBtnHighlight;
  Canvas.FillRect(TRect{R, T, R + 1, B});
  Canvas.FillRect(TRect{L + 1, B, R + 1, B + 1});
}
