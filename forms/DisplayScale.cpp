/*
 * Works out whole-number display scales by integer arithmetic alone, keeping no state; both
 * functions hold their result within 1 to MaxScale.
 */
#include "forms/DisplayScale.h"

#include <algorithm>

namespace {

constexpr int MaxScale = 4;

}  // namespace

int ScaleFor(int XftDpi, int StoredKey) {
  constexpr int DpiPerStep = 96;
  if (StoredKey >= 1 && StoredKey <= MaxScale) return StoredKey;
  if (XftDpi <= 0) return 1;
  // Past any screen's density, the division could not overflow anyway.
  const int Steps = (std::min(XftDpi, MaxScale * DpiPerStep * 2) + DpiPerStep / 2) / DpiPerStep;
  // 144 dpi gives (144 + 48) / 96 = 2, 143 gives 1; below 48 the quotient is 0, which the clamp
  // raises to 1.
  return std::clamp(Steps, 1, MaxScale);
}

int FittingScale(int Scale, int Width, int Height, const TRect& Monitor) {
  int N = std::clamp(Scale, 1, MaxScale);
  while (N > 1 && (Width * N > Monitor.Width() || Height * N > Monitor.Height())) --N;
  return N;
}
