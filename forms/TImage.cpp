/*
 * Paints a picture pixel for pixel, and repaints when the picture reports a change or transparency
 * is switched.
 */
#include "forms/TImage.h"

#include <algorithm>

#include "forms/TCanvas.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
  FPicture.OnChange = [this] { Invalidate(); };
}

void TImage::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  Invalidate();
}

void TImage::Paint(TCanvas& Canvas, TPoint Origin) {
  const TBitmap* B = FPicture.Bitmap();
  if (!B) return;
  if (!FTransparent) {
    Canvas.Draw(Origin.X, Origin.Y, *B);
    return;
  }
  // The smaller extent stays inside both bitmap and control: 32 columns in a 20-wide control copy
  // 20.
  const int W = std::min(B->Width(), Width()), H = std::min(B->Height(), Height());
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X)
      if (const TColor C = B->Pixel(X, Y); C != clNone)
        Canvas.SetPixel(Origin.X + X, Origin.Y + Y, C);
}
