#include "forms/PixelBlocks.h"

#include <algorithm>

void PutPixelBlocks(const TBitmap& Bitmap, const TRect& Area, int Scale, std::uint32_t* Out,
                    std::size_t Stride) {
  const int W = Area.Width();
  if (W <= 0 || Scale < 1) return;
  const std::size_t Row = static_cast<std::size_t>(W) * Scale;
  // Each row is converted once, its pixels repeated, and the row copied for
  // the block's other lines.
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    const TColor* In = Bitmap.ScanLine(Y) + Area.Left;
    std::uint32_t* First = Out;
    std::uint32_t* At = Out;
    for (int X = 0; X < W; ++X) {
      const TColor C = In[X];
      const std::uint32_t P =
          (std::uint32_t{GetRValue(C)} << 16) | (std::uint32_t{GetGValue(C)} << 8) | GetBValue(C);
      for (int I = 0; I < Scale; ++I) *At++ = P;
    }
    Out += Stride;
    for (int I = 1; I < Scale; ++I, Out += Stride) std::copy_n(First, Row, Out);
  }
}
