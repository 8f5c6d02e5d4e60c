/*
 * Checks the arithmetic that places a window on outputs, picks its layer and buffer scale,
 * recognises double clicks and enlarges a bitmap. The functions of TLayerRules are called with
 * plain values and return plain values, so no display is needed. Place and OnScreen complement
 * each other: Place turns a stored point into an output and margins without moving it, and
 * OnScreen moves a point that is no longer visible.
 */
#include "platform/wayland/TLayerRules.h"

#include <gtest/gtest.h>

namespace {

// Areas are given by their edges, not by width and height: Right runs from x 1920 to 3200 and is
// 1280 by 800, so nothing lies below it from y 800 on.
const TOutputArea Left{1, {0, 0, 1920, 1080}, 1};
const TOutputArea Right{2, {1920, 0, 3200, 800}, 2};

// Stored is a point in the space all outputs share; Margin counts from the corner of the chosen
// output.
struct TPlaceCase {
  const char* What;
  std::vector<TOutputArea> Outputs;
  TPoint Stored;
  std::uint32_t Output;
  TPoint Margin;
};

TEST(TLayerRules, StoredPlaceBecomesTheOutputThatHoldsItAndItsMargins) {
  // For a window of 120 by 40, x 2000 on the right output gives the margin 2000 - 1920 = 80. At x
  // -20 still 100 of 120 columns lie on the left output, which wins with a negative margin. The
  // point 2500, 900 is on no output: it is 100 below the right one but 580 beside the left one.
  // With one output left, the margin 2000 is not limited to its width.
  const std::vector<TPlaceCase> Cases = {
      {"one output", {Left}, {100, 50}, 1, {100, 50}},
      {"second output, margins from its own corner", {Left, Right}, {2000, 30}, 2, {80, 30}},
      {"reported in either order", {Right, Left}, {10, 10}, 1, {10, 10}},
      {"corner just off the left output: the one holding most",
       {Left, Right},
       {-20, 500},
       1,
       {-20, 500}},
      {"below the short right output: the nearest", {Left, Right}, {2500, 900}, 2, {580, 900}},
      {"output gone: the remaining one", {Left}, {2000, 30}, 1, {2000, 30}},
  };
  for (const TPlaceCase& C : Cases) {
    const TLayerPlace P = TLayerRules::Place(C.Stored, 120, 40, C.Outputs);
    EXPECT_TRUE(P.Found) << C.What;
    EXPECT_EQ(P.Output, C.Output) << C.What;
    EXPECT_EQ(P.Margin, C.Margin) << C.What;
    // Origin and margins give back the stored place: X11 and here mean the
    // same spot.
    EXPECT_EQ((TPoint{P.Origin.X + P.Margin.X, P.Origin.Y + P.Margin.Y}), C.Stored) << C.What;
  }
  // Without outputs there is nothing to choose, and Found tells the caller so.
  EXPECT_FALSE(TLayerRules::Place({5, 5}, 120, 40, {}).Found);
}

TEST(TLayerRules, AClockWhoseOutputIsGoneComesBackOnThePrimaryOne) {
  // Left is found although it comes second, so the order of the list does not decide.
  const TRect Primary = TLayerRules::Primary({Right, Left});
  EXPECT_EQ(Primary, Left.Area);
  EXPECT_EQ(TLayerRules::Primary({Right}), Right.Area);
  // A window wholly outside moves to the nearest place where it fits: 1920 - 120 = 1800 across,
  // and below, 1080 - 40 = 1040 down.
  EXPECT_EQ(TLayerRules::OnScreen({2000, 30}, 120, 40, Primary), (TPoint{1800, 30}));
  EXPECT_EQ(TLayerRules::OnScreen({-500, 2000}, 120, 40, Primary), (TPoint{0, 1040}));
  // Partly on screen stays where it is.
  EXPECT_EQ(TLayerRules::OnScreen({1850, -10}, 120, 40, Primary), (TPoint{1850, -10}));
  // Put back on the remaining output, the margins hold it there.
  const TLayerPlace P = TLayerRules::Place({1800, 30}, 120, 40, {Left});
  EXPECT_EQ(P.Margin, (TPoint{1800, 30}));
}

TEST(TLayerRules, StayOnTopIsTheTopLayerOtherwiseTheBottomOne) {
  EXPECT_EQ(TLayerRules::Layer(fsStayOnTop), TLayerRules::TopLayer);
  EXPECT_EQ(TLayerRules::Layer(fsNormal), TLayerRules::BottomLayer);
  // The literals pin the numbers themselves, since the two checks above would hold for any values.
  EXPECT_EQ(TLayerRules::TopLayer, 2u);
  EXPECT_EQ(TLayerRules::BottomLayer, 1u);
}

struct TScaleCase {
  const char* What;
  // The fractional scale counts in 120ths, so 150 means 1.25, and 0 means that there is none.
  int OutputScale, Fractional120;
  bool Viewporter;
  int FormScale;
  int Buffer;
  bool Viewport;
  int Blocks;
};

TEST(TLayerRules, BufferScaleFromTheOutputTheFractionalScaleAndTheScaleKey) {
  // A fractional scale is rounded up for the buffer and the viewport reduces the result, so 1.25
  // draws at 2. This needs the viewporter; without it the output's integer scale is used. Blocks
  // is the form's scale times the buffer's, for example 2 * 2 = 4.
  const std::vector<TScaleCase> Cases = {
      {"integer 1", 1, 0, false, 1, 1, false, 1},
      {"integer 2: exact 2x2 blocks", 2, 0, true, 1, 2, false, 2},
      {"nonsense scale 0", 0, 0, false, 1, 1, false, 1},
      {"1.25 renders at 2 and is reduced", 1, 150, true, 1, 2, true, 2},
      {"1.5 renders at 2 and is reduced", 1, 180, true, 1, 2, true, 2},
      {"fractional 2.0 is an integer scale", 2, 240, true, 1, 2, false, 2},
      {"fractional without viewporter: the integer one", 2, 150, false, 1, 2, false, 2},
      {"Scale=3 key at output 1", 1, 0, false, 3, 1, false, 3},
      {"Scale=2 key at output 2", 2, 0, false, 2, 2, false, 4},
  };
  for (const TScaleCase& C : Cases) {
    const TBufferScale S = TLayerRules::ScaleFor(C.OutputScale, C.Fractional120, C.Viewporter);
    EXPECT_EQ(S.Buffer, C.Buffer) << C.What;
    EXPECT_EQ(S.Viewport, C.Viewport) << C.What;
    EXPECT_EQ(TLayerRules::Blocks(C.FormScale, S), C.Blocks) << C.What;
  }
}

TEST(TLayerRules, DoubleClickIsTwoPressesCloseInTimeAndPlace) {
  // 300 ms and a few pixels apart is a double click; 600 ms or 10 pixels is not. The time is an
  // unsigned 32-bit difference, so from 0xFFFFFF00 to 0x40 it is 0x140, or 320 ms.
  EXPECT_TRUE(TLayerRules::DoubleClick(1000, {10, 10}, 1300, {12, 9}));
  EXPECT_FALSE(TLayerRules::DoubleClick(1000, {10, 10}, 1600, {10, 10}));
  EXPECT_FALSE(TLayerRules::DoubleClick(1000, {10, 10}, 1100, {20, 10}));
  // The millisecond clock wraps.
  EXPECT_TRUE(TLayerRules::DoubleClick(0xFFFFFF00u, {0, 0}, 0x40, {0, 0}));
}

}  // namespace

namespace {

TEST(TLayerRules, BlocksAreTheBitmapsPixelsAsExactSquaresOfOnlyTheArea) {
  TBitmap B(3, 2, clBlack);
  B.SetPixel(1, 0, RGB(0x12, 0x34, 0x56));
  B.SetPixel(2, 1, clWhite);
  // Stride counts pixels, not bytes, and is wider than the enlarged bitmap's 6 columns, so writing
  // past a row's end would show.
  const int Block = 2, Stride = 8;
  std::vector<std::uint32_t> Out(Stride * 4, 0xDEADBEEF);
  // The area covers bitmap columns 1 and 2, which become output columns 2 to 5. Blocks keep their
  // place in the whole picture and are not shifted to the start of the buffer.
  TLayerRules::CopyBlocks(B, TRect{1, 0, 3, 2}, Block, Out.data(), Stride);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < Stride; ++X) {
      std::uint32_t Want = 0xDEADBEEF;  // outside the area: untouched
      if (X >= 2 && X < 6) {
        const TColor C = B.Pixel(X / Block, Y / Block);
        // Red goes into the high byte of the three and blue into the lowest, with the top byte
        // zero.
        Want = GetRValue(C) << 16 | GetGValue(C) << 8 | GetBValue(C);
      }
      EXPECT_EQ(Out[Y * Stride + X], Want) << X << "," << Y;
    }
  EXPECT_EQ(Out[0 * Stride + 2], 0x123456u);
}

}  // namespace
