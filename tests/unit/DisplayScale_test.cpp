#include "forms/DisplayScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(DisplayScale, AStoredScaleWinsElseTheNearestStepOfXftDpi) {
  struct Case {
    int Dpi, Key, Want;
  };
  const Case Cases[] = {
      // Automatic: no Xft.dpi, the usual steps, halves up, the clamps.
      {0, 0, 1},
      {96, 0, 1},
      {192, 0, 2},
      {288, 0, 3},
      {384, 0, 4},
      {143, 0, 1},
      {144, 0, 2},
      {239, 0, 2},
      {240, 0, 3},
      {120, 0, 1},
      {47, 0, 1},
      {1, 0, 1},
      {-96, 0, 1},
      {480, 0, 4},
      {INT_MAX, 0, 4},
      // A stored 1..4 wins whatever the desktop says.
      {192, 1, 1},
      {96, 3, 3},
      {0, 4, 4},
      {0, 2, 2},
      // Out of range counts as automatic.
      {192, 5, 2},
      {192, -1, 2},
      {288, INT_MIN, 3},
      {0, 99, 1},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ScaleFor(C.Dpi, C.Key), C.Want) << "Xft.dpi " << C.Dpi << ", key " << C.Key;
}

// The scale asked for, lowered until the clock window (154 x 69 at 1x) fits
// the monitor wholly, and never below 1.
TEST(DisplayScale, AScaleIsLoweredUntilTheWindowFitsTheMonitor) {
  struct Case {
    int MonitorWidth, MonitorHeight, Asked, Want;
  };
  const Case Cases[] = {
      // 320 x 240: 616 x 276 at 4x does not fit; 308 x 138 at 2x does.
      {320, 240, 4, 2},
      {320, 240, 3, 2},
      {320, 240, 2, 2},
      {320, 240, 1, 1},
      // Exactly as large as the window fits; one pixel less does not.
      {616, 276, 4, 4},
      {615, 276, 4, 3},
      {616, 275, 4, 3},
      // The height alone can decide: a wide, low monitor.
      {3840, 140, 4, 2},
      {3840, 137, 4, 1},
      // Smaller than the window even at 1x, or no monitor at all: 1.
      {100, 50, 4, 1},
      {0, 0, 3, 1},
      {640, 480, 4, 4},
      {500, 300, 4, 3},
      {1024, 768, 4, 4},
      {3840, 2160, 4, 4},
      // Asked for out of range: the nearest scale that exists, then the fit.
      {3840, 2160, 9, 4},
      {3840, 2160, 0, 1},
      {320, 240, -3, 1},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(
        FittingScale(C.Asked, 154, 69, TRect::Bounds(700, 100, C.MonitorWidth, C.MonitorHeight)),
        C.Want)
        << C.MonitorWidth << " x " << C.MonitorHeight << " asked " << C.Asked;
}

}  // namespace
