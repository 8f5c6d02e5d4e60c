/*
 * Works out, without any call to the compositor, where the window stands, at what scale its buffer
 * is made and where its pixels go in that buffer. Place turns a layout position into an output and
 * margins, and ScaleFor chooses the buffer's scale. No state is kept between calls.
 */
#include "platform/wayland/TLayerRules.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "forms/PixelBlocks.h"

namespace {

// Squared distance, 0 inside. Right and Bottom are already outside, hence the + 1: with Right at
// 1920, a point at X 1920 is 1 away.
long DistanceTo(const TRect& R, TPoint P) {
  const long DX = P.X < R.Left ? R.Left - P.X : P.X >= R.Right ? P.X - R.Right + 1 : 0;
  const long DY = P.Y < R.Top ? R.Top - P.Y : P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0;
  return DX * DX + DY * DY;
}

long AreaOf(const TRect& R) {
  return R.IsEmpty() ? 0 : static_cast<long>(R.Width()) * R.Height();
}

}  // namespace

TRect TLayerRules::Primary(const std::vector<TOutputArea>& Outputs) {
  for (const TOutputArea& O : Outputs)
    if (O.Area.Contains(0, 0)) return O.Area;
  return Outputs.empty() ? TRect{} : Outputs.front().Area;
}

TLayerPlace TLayerRules::Place(TPoint At, int W, int H, const std::vector<TOutputArea>& Outputs) {
  const TOutputArea* Best = nullptr;
  for (const TOutputArea& O : Outputs)
    if (O.Area.Contains(At.X, At.Y)) {
      Best = &O;
      break;
    }
  if (!Best) {
    const TRect Window = TRect::Bounds(At.X, At.Y, W, H);
    // Starting from 0 passes over outputs the window does not overlap; on a tie the first reported
    // wins.
    long Most = 0;
    for (const TOutputArea& O : Outputs) {
      const long A = AreaOf(Window.Intersect(O.Area));
      if (A > Most) Most = A, Best = &O;
    }
  }
  if (!Best) {
    long Nearest = LONG_MAX;
    for (const TOutputArea& O : Outputs) {
      const long D = DistanceTo(O.Area, At);
      if (D < Nearest) Nearest = D, Best = &O;
    }
  }
  if (!Best) return {};
  const TPoint Origin{Best->Area.Left, Best->Area.Top};
  return {Best->Id, Origin, {At.X - Origin.X, At.Y - Origin.Y}, true};
}

TPoint TLayerRules::OnScreen(TPoint P, int W, int H, const TRect& Screen) {
  if (Screen.IsEmpty()) return P;
  if (P.X > Screen.Right) P.X = Screen.Right - W;
  if (P.Y > Screen.Bottom) P.Y = Screen.Bottom - H;
  if (P.X + W < Screen.Left) P.X = Screen.Left;
  if (P.Y + H < Screen.Top) P.Y = Screen.Top;
  return P;
}

TBufferScale TLayerRules::ScaleFor(int OutputScale, int Fractional120, bool HaveViewporter) {
  if (Fractional120 > 0 && HaveViewporter) {
    // 1.25 renders at 2 and is reduced by the compositor: sharp pixel art
    // instead of an upscaled, blurred one.
    const int Next = (Fractional120 + 119) / 120;
    // Rounded up in 120ths: 150 gives 269 / 120 = 2 with the viewport, 240 gives 359 / 120 = 2
    // without it.
    return {Next < 1 ? 1 : Next > 8 ? 8 : Next, Fractional120 % 120 != 0};
  }
  return {OutputScale < 1 ? 1 : OutputScale > 8 ? 8 : OutputScale, false};
}

bool TLayerRules::DoubleClick(std::uint32_t LastTime, TPoint Last, std::uint32_t Time, TPoint At) {
  // The unsigned difference survives the wrap of the millisecond counter: from 0xFFFFFFF0 to 0x10
  // is 32 ms.
  return Time - LastTime <= DoubleClickTime && std::abs(At.X - Last.X) <= DoubleClickDistance &&
         std::abs(At.Y - Last.Y) <= DoubleClickDistance;
}

void TLayerRules::CopyBlocks(const TBitmap& Bitmap, const TRect& Area, int Block,
                             std::uint32_t* Out, int Stride) {
  // Out is the whole buffer's start. Left 3, Top 2, Block 4 and Stride 400 begin 2 * 4 * 400 + 12
  // = 3212 words in.
  PutPixelBlocks(Bitmap, Area, Block,
                 Out + static_cast<long>(Area.Top) * Block * Stride + Area.Left * Block,
                 static_cast<std::size_t>(Stride));
}
