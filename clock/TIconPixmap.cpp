#include "clock/TIconPixmap.h"

#include <algorithm>

#include "forms/PixelBlocks.h"
#include "forms/TBitmap.h"

void TIconPixmap::Assign(const TBitmap& Window, int Scale, int Size) {
  FSize = std::max(Size, 0);
  const std::size_t Pixels = static_cast<std::size_t>(FSize) * FSize;
  FBytes.assign(Pixels * 4, 0);
  if (Scale < 1 || FSize == 0) return;
  // The picture as far as it fits the square, scaled by the routine that
  // puts the docked window on the screen: the same blocks, never a second
  // way of making them.
  const int W = std::min(Window.Width(), FSize / Scale),
            H = std::min(Window.Height(), FSize / Scale);
  if (W <= 0 || H <= 0) return;
  // One row of blocks at a time, so that the scratch words stay small.
  const std::size_t Stride = static_cast<std::size_t>(FSize);
  FWords.resize(Stride * Scale);
  for (int Row = 0; Row < H; ++Row) {
    PutPixelBlocks(Window, TRect{0, Row, W, Row + 1}, Scale, FWords.data(), Stride);
    for (int Line = 0; Line < Scale; ++Line) {
      std::uint8_t* Out =
          FBytes.data() + (static_cast<std::size_t>(Row) * Scale + Line) * Stride * 4;
      const std::uint32_t* In = FWords.data() + Line * Stride;
      for (int X = 0; X < W * Scale; ++X, Out += 4) {
        const std::uint32_t P = In[X];
        Out[0] = 0xFF;
        Out[1] = static_cast<std::uint8_t>(P >> 16);
        Out[2] = static_cast<std::uint8_t>(P >> 8);
        Out[3] = static_cast<std::uint8_t>(P);
      }
    }
  }
}
