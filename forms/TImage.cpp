#include "forms/TImage.h"

#include "forms/TCanvas.h"

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
  FPicture.OnChange = [this] { Invalidate(); };
}

void TImage::Paint(TCanvas& Canvas, TPoint Origin) {
  if (const TBitmap* B = FPicture.Bitmap()) Canvas.Draw(Origin.X, Origin.Y, *B);
}
