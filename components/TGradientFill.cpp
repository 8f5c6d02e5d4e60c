/*
 * Paints a gradient as solid bands whose edges and colours are both interpolated in integers.
 * Colour and direction setters store their value and repaint through DrawNow, while the band count
 * and AutoSize only invalidate.
 */
#include "components/TGradientFill.h"

#include "forms/TBitmap.h"
#include "forms/TCanvas.h"

TGradientFill::TGradientFill(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetHeight(105);
  SetWidth(105);
}

void TGradientFill::SetAutoSize(bool V) {
  FAutoSize = V;
  Invalidate();
}

void TGradientFill::SetBeginColor(TColor C) {
  FBeginColor = C;
  DrawNow();
}

void TGradientFill::SetEndColor(TColor C) {
  FEndColor = C;
  DrawNow();
}

void TGradientFill::SetFillDirection(TFillDirection D) {
  if (D == FFillDirection) return;
  FFillDirection = D;
  DrawNow();
}

void TGradientFill::SetNumberOfColors(TNumberOfColors N) {
  FNumberOfColors = N == 0 ? 1 : N;
  Invalidate();
}

void TGradientFill::DrawNow() {
  Repaint();
}

void TGradientFill::Paint(TCanvas& Canvas, TPoint Origin) {
  const int W = Width(), H = Height(), N = FNumberOfColors;
  if (W <= 0 || H <= 0) return;
  // Built off-screen and copied in one go, so the strip never shows half drawn.
  TBitmap Buffer(W, H);
  // Reversal swaps the end colours, so the loop below can run from the top or left in every
  // direction.
  const bool Reversed = FFillDirection == fdBottomToTop || FFillDirection == fdRightToLeft;
  const bool Rows = FFillDirection == fdTopToBottom || FFillDirection == fdBottomToTop;
  const TColor First = ColorToRGB(Reversed ? FEndColor : FBeginColor);
  const TColor Last = ColorToRGB(Reversed ? FBeginColor : FEndColor);
  const int R0 = GetRValue(First), G0 = GetGValue(First), B0 = GetBValue(First);
  const int DR = static_cast<int>(GetRValue(Last)) - R0;
  const int DG = static_cast<int>(GetGValue(Last)) - G0;
  const int DB = static_cast<int>(GetBValue(Last)) - B0;
  TCanvas& Out = Buffer.Canvas();
  for (int I = 0; I < N; ++I) {
    // A band ends where the next starts, so rounding leaves no gap: with H 105 and N 16 the first
    // two span 0 to 7 and 7 to 13.
    const TRect Band = Rows ? TRect{0, MulDiv(I, H, N), W, MulDiv(I + 1, H, N)}
                            : TRect{MulDiv(I, W, N), 0, MulDiv(I + 1, W, N), H};
    // Dividing by N - 1 lands the last band exactly on Last; a single band takes First, as the
    // divisor would be 0.
    Out.Brush.Color =
        N > 1 ? RGB(R0 + MulDiv(I, DR, N - 1), G0 + MulDiv(I, DG, N - 1), B0 + MulDiv(I, DB, N - 1))
              : First;
    Out.FillRect(Band);
  }
  Canvas.Draw(Origin.X, Origin.Y, Buffer);
}
