#include "forms/DisplayScale.h"

#include <algorithm>

int ScaleFor(int XftDpi, int StoredKey) {
  constexpr int MaxScale = 4, DpiPerStep = 96;
  if (StoredKey >= 1 && StoredKey <= MaxScale) return StoredKey;
  if (XftDpi <= 0) return 1;
  // Past any screen's density, the division could not overflow anyway.
  const int Steps = (std::min(XftDpi, MaxScale * DpiPerStep * 2) + DpiPerStep / 2) / DpiPerStep;
  return std::clamp(Steps, 1, MaxScale);
}
