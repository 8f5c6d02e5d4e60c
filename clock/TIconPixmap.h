#pragma once

#include <cstdint>
#include <vector>

class TBitmap;

// One icon picture as tray hosts take it: Width x Height pixels, rows top
// to bottom, each pixel four bytes A, R, G, B (a 32-bit ARGB word in network
// byte order). The bytes can be handed over as they are.
class TIconPixmap {
 public:
  // The window picture Window at Scale, each pixel an exact Scale x Scale
  // block, in the top-left corner of a Size x Size square. The part of the
  // square the picture does not reach is transparent, the picture opaque.
  // Keeps its storage from one picture of a size to the next.
  void Assign(const TBitmap& Window, int Scale, int Size);

  int Width() const { return FSize; }
  int Height() const { return FSize; }
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

 private:
  int FSize = 0;
  std::vector<std::uint8_t> FBytes;
  // One row of the picture's blocks, as the window's blitters make them.
  std::vector<std::uint32_t> FWords;
};
