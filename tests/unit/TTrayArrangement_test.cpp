#include "clock/TTrayArrangement.h"

#include <gtest/gtest.h>

namespace {

constexpr TTrayLayout Seconds = TTrayLayout::HoursMinutesSeconds;
constexpr TTrayLayout Row = TTrayLayout::HoursMinutes;
constexpr TTrayLayout Stacked = TTrayLayout::HoursAboveMinutes;
constexpr TTrayLayout Tiny = TTrayLayout::TinyHoursAboveMinutes;

TEST(TTrayArrangement, EachSlotGetsTheLargestScaleThenTheFullestArrangement) {
  struct Case {
    int Width, Height;
    TTrayArrangement Expected;
  };
  const Case Cases[] = {
      // The square slots of common panels.
      {22, 22, {Stacked, 1}},
      {24, 24, {Stacked, 1}},
      {32, 32, {Row, 1}},  // "hh:mm" fits in a row: fuller than stacked at one scale
      {48, 48, {Stacked, 2}},
      {64, 64, {Stacked, 3}},
      // The slot the clock asks for: room for the seconds, too small for 2x.
      {56, 22, {Seconds, 1}},
      // Borders of the fit: the cells and the bevel around them.
      {44, 22, {Row, 1}},      // 43 + 2 is one short of the seconds
      {45, 11, {Seconds, 1}},  // 9 + 2 rows
      {45, 10, {Tiny, 1}},     // nothing fits: the smallest, cut off
      {13, 21, {Stacked, 1}},  // 11 x 19 and the bevel, exactly
      // The smallest squares (wmsystemtray -s, trays at their smallest icon
      // size): too low for the small digits stacked, the tiny ones.
      {16, 16, {Tiny, 1}},
      {17, 17, {Tiny, 1}},
      {18, 18, {Tiny, 1}},
      {19, 19, {Tiny, 1}},
      {20, 20, {Tiny, 1}},
      {21, 21, {Stacked, 1}},
      {12, 21, {Tiny, 1}},     // one column short of the small digits
      {13, 20, {Tiny, 1}},     // one row short
      {28, 28, {Stacked, 1}},  // the tiny digits would fit at 2x: the small ones win
      {58, 22, {Row, 2}},      // 29 x 11 at 2x
      {57, 22, {Seconds, 1}},  // 28 x 11: one short at 2x
      {26, 42, {Stacked, 2}},
      {25, 42, {Stacked, 1}},  // an odd width halves down
      {90, 22, {Seconds, 2}},
      {200, 200, {Seconds, 4}},  // never beyond 4x
      // Nothing to draw on yet.
      {0, 0, {Tiny, 1}},
      {-5, 30, {Tiny, 1}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Width << "x" << C.Height);
    EXPECT_EQ(TTrayArrangement::ForSlot(C.Width, C.Height), C.Expected);
  }
}

}  // namespace
