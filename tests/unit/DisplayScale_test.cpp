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

}  // namespace
