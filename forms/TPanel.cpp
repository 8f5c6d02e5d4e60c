/*
 * Stores the bevel settings, asking for a repaint only when one changes, and paints a filled
 * rectangle with up to two bevels.
 */
#include "forms/TPanel.h"

#include "forms/Frame3D.h"
#include "forms/TCanvas.h"

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TPanelBevel B) {
  if (B == FBevelOuter) return;
  FBevelOuter = B;
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel B) {
  if (B == FBevelInner) return;
  FBevelInner = B;
  Invalidate();
}

void TPanel::SetBevelWidth(int W) {
  if (W == FBevelWidth) return;
  FBevelWidth = W;
  Invalidate();
}

void TPanel::Paint(TCanvas& Canvas, TPoint Origin) {
  Canvas.Brush.Color = Color();
  TRect R = TRect::Bounds(Origin.X, Origin.Y, Width(), Height());
  Canvas.FillRect(R);
  for (TPanelBevel B : {FBevelOuter, FBevelInner}) {
    if (B == bvNone) continue;
    // A lowered bevel swaps the two colours of a raised one, which makes the same frame look
    // sunken.
    const bool Lowered = B == bvLowered;
    Frame3D(Canvas, R, Lowered ? clBtnShadow : clBtnHighlight,
            Lowered ? clBtnHighlight : clBtnShadow, FBevelWidth);
  }
}
