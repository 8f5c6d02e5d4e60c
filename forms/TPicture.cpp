#include "forms/TPicture.h"

#include <algorithm>
#include <atomic>

namespace {

bool SamePixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int Y = 0; Y < A.Height(); ++Y)
    if (!std::equal(A.ScanLine(Y), A.ScanLine(Y) + A.Width(), B.ScanLine(Y))) return false;
  return true;
}

}  // namespace

void TPicture::Assign(const TPicture& Other) {
  if (&Other == this) return;
  if (Other.FBitmap)
    Assign(*Other.FBitmap);
  else
    Clear();
}

void TPicture::Assign(const TBitmap& Bitmap) {
  // Keeps the storage when the size stays, so repeated assignments of
  // same-sized glyphs do not allocate; an unchanged picture changes nothing,
  // so a cell redrawn with the glyph it shows is not sent to the screen again.
  if (FBitmap && SamePixels(*FBitmap, Bitmap)) return;
  if (!FBitmap) FBitmap = std::make_unique<TBitmap>();
  if (FBitmap.get() != &Bitmap) {
    FBitmap->SetSize(Bitmap.Width(), Bitmap.Height());
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
      std::copy(Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + Bitmap.Width(), FBitmap->ScanLine(Y));
  }
  Changed();
}

void TPicture::Changed() {
  static std::atomic<unsigned long long> LastStamp{0};
  FStamp = LastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  if (OnChange) OnChange();
}

void TPicture::Clear() {
  if (!FBitmap) return;
  FBitmap.reset();
  Changed();
}
