// How the blitter turns a part of a bitmap into the server's pixels, at
// scale 1 and as exact blocks at larger scales.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// After the test framework: Xlib defines None as a macro.
#include "platform/x11/X11Blitter.h"

namespace {

TEST(X11Blitter, EachPixelOfThePartBecomesAnExactBlock) {
  // A 3 x 2 bitmap of distinct colours; the part is its right 2 x 2.
  TBitmap Bitmap;
  Bitmap.SetSize(3, 2);
  const TColor Colors[2][3] = {{RGB(1, 2, 3), RGB(10, 20, 30), RGB(40, 50, 60)},
                               {RGB(70, 80, 90), RGB(100, 110, 120), RGB(130, 140, 150)}};
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) Bitmap.ScanLine(Y)[X] = Colors[Y][X];
  const TRect Part{1, 0, 3, 2};
  for (int N = 1; N <= 4; ++N) {
    const int W = 2 * N, H = 2 * N;
    // One word more than the part, which must stay as it was.
    std::vector<std::uint32_t> Out(static_cast<size_t>(W * H) + 1, 0xdeadbeef);
    X11Blitter::ScaleBlocks(Bitmap, Part, N, Out.data());
    for (int Y = 0; Y < H; ++Y)
      for (int X = 0; X < W; ++X) {
        const TColor C = Colors[Y / N][1 + X / N];
        const std::uint32_t Want =
            (std::uint32_t{GetRValue(C)} << 16) | (std::uint32_t{GetGValue(C)} << 8) | GetBValue(C);
        ASSERT_EQ(Out[static_cast<size_t>(Y * W + X)], Want)
            << "scale " << N << " at " << X << "," << Y;
      }
    EXPECT_EQ(Out.back(), 0xdeadbeefu) << "scale " << N;
  }
}

}  // namespace
