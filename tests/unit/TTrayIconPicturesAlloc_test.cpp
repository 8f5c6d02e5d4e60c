// The tray icon's per-tick question allocates nothing: counted by replacing
// the global allocation functions of this test program.
#include <gtest/gtest.h>

#include "clock/TTrayIconPictures.h"
#include "forms/TImageList.h"
#include "resources/GlyphStyle.h"
#include "resources/SmallGlyphs.h"
#include "resources/TinyGlyphs.h"
#include "tests/unit/AllocationCounter.h"

namespace {

TEST(TrayIconAllocationTest, TicksInTheSameMinuteAllocateNothing) {
  TImageList Small(nullptr, SmallGlyphWidth, SmallGlyphHeight);
  Small.Add(MakeSmallSheet());
  TImageList Tiny(nullptr, TinyGlyphWidth, TinyGlyphHeight);
  Tiny.Add(MakeTinySheet());
  TTrayIconPictures Pictures(Small, Tiny);
  ASSERT_TRUE(Pictures.Show(12, 34, 0));
  int Made = 0;
  Counting = true;
  // Four ticks a second for a minute.
  for (int Tick = 0; Tick < 240; ++Tick) Made += Pictures.Show(12, 34, 0);
  Counting = false;
  EXPECT_EQ(Allocations.load(), 0);
  EXPECT_EQ(Made, 0);
}

}  // namespace
