#include "forms/TPicture.h"

void TPicture::Assign(const TPicture& Other) {
  if (&Other == this) return;
  if (Other.FBitmap)
    Assign(*Other.FBitmap);
  else
    Clear();
}

void TPicture::Assign(const TBitmap& Bitmap) {
  // Keeps the storage when the size stays, so repeated assignments of
  // same-sized glyphs do not allocate.
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  if (FBitmap.get() != &Bitmap) {
    FBitmap->SetSize(Bitmap.Width(), Bitmap.Height());
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
      std::copy(Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + Bitmap.Width(), FBitmap->ScanLine(Y));
  }
  Changed();
}

void TPicture::Clear() {
  if (!FBitmap) return;
  FBitmap.reset();
  Changed();
}
