/*
 * Checks the rounding of MulDiv and then the gradient control, whose band edges and colours agree
 * with that rounding. Most gradient tests configure the control, render its form into a bitmap and
 * compare the colours read back along the direction of the fill. The last one shows the form on
 * the fake platform instead and watches the host's flush count and dirty area, to tell setters
 * that draw at once from those that only invalidate.
 */
#include "components/TGradientFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "forms/TBitmap.h"
#include "forms/TForm.h"

namespace {

constexpr TColor Lavender = RGB(179, 209, 255);
// Differs from the colours the band cases expect, so a pixel drawn outside the control's bounds is
// noticed.
constexpr TColor Backdrop = RGB(1, 2, 3);

TEST(MulDiv, RoundsHalvesAwayFromZeroWithoutOverflow) {
  struct Case {
    int A, B, C, Want;
  };
  // Covers both signs, since 5 / -2 = -2.5 must give -3. 3 * 70 / 60 = 3.5 gives 4, while 2 * 70 /
  // 60 = 2.33 gives 2. The product of 1 << 30 and 4 does not fit in 32 bits although the result
  // does, so the intermediate value must be wider. A zero divisor yields -1 instead of a division
  // error.
  const Case Cases[] = {
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {5, 1, -2, -3},
      {3, 70, 60, 4},
      {2, 70, 60, 2},
      {1, 76, 59, 1},
      {2, 76, 59, 3},
      {7, 0, 3, 0},
      {1 << 30, 4, 8, 1 << 29},
      {-(1 << 30), 6, 4, -(3 << 29)},
      {4, 5, 0, -1},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MulDiv(C.A, C.B, C.C), C.Want) << C.A << " * " << C.B << " / " << C.C;
}

// A frameless form with the gradient at (1, 1), as on the about box.
class Gradient : public ::testing::Test {
 protected:
  Gradient() {
    Form->SetBorderStyle(bsNone);
    Form->SetColor(Backdrop);
    Fill->SetParent(Form);
  }
  TBitmap Rendered() {
    TBitmap Screen(Form->Width(), Form->Height(), clNone);
    Form->Render(Screen, TRect{0, 0, Form->Width(), Form->Height()});
    return Screen;
  }
  // The colours along the gradient's direction: one per row or per column.
  std::vector<TColor> Strip(bool Rows) {
    // Adds 1 to the coordinates because the gradient starts at (1, 1). One sample per row or
    // column is enough here; the band test checks separately that the bands are uniform across.
    const TBitmap B = Rendered();
    std::vector<TColor> Out;
    const int Count = Rows ? Fill->Height() : Fill->Width();
    for (int I = 0; I < Count; ++I)
      Out.push_back(Rows ? B.Pixel(1 + Fill->Width() / 2, 1 + I) : B.Pixel(1 + I, 1));
    return Out;
  }
  // Sets size, direction, band count and both colours together, so a case inherits none of them
  // from the one before. The position stays at (1, 1), which Strip relies on.
  void Configure(int W, int H, TFillDirection D, int N, TColor Begin, TColor End) {
    Fill->SetBounds(1, 1, W, H);
    Fill->SetFillDirection(D);
    Fill->SetNumberOfColors(static_cast<TNumberOfColors>(N));
    Fill->SetBeginColor(Begin);
    Fill->SetEndColor(End);
  }

  FakePlatform Platform;
  // Declaration order matters: members are initialised from top to bottom, so the platform exists
  // before the form, and the form before the control that takes it as its argument.
  TForm* Form = new TForm(Application);
  TGradientFill* Fill = new TGradientFill(Form);
};

TEST_F(Gradient, NewControlHasTheDesignedState) {
  EXPECT_EQ(Fill->Width(), 105);
  EXPECT_EQ(Fill->Height(), 105);
  EXPECT_EQ(Fill->FillDirection(), fdTopToBottom);
  EXPECT_EQ(Fill->BeginColor(), clBlue);
  EXPECT_EQ(Fill->EndColor(), clBlack);
  EXPECT_EQ(Fill->NumberOfColors(), 16);
  EXPECT_FALSE(Fill->AutoSize());
}

TEST_F(Gradient, BandsAlongEachDirection) {
  const TColor W = clWhite, K = clBlack, R = clRed;
  struct Case {
    const char* Name;
    int Width, Height;
    TFillDirection Direction;
    int N;
    TColor Begin, End;
    std::vector<TColor> Want;  // by row (top to bottom) or column (left to right)
  };
  // Ten rows in two bands give five rows each. The middle one of three bands lies halfway, with
  // halves rounded up: 255 / 2 = 127.5 gives 128, 101 / 2 = 50.5 gives 51 and 9 / 2 = 4.5 gives 5.
  // The reversed directions put the end colour at the top or left, so a single band shows the end
  // colour there, not the begin colour.
  const Case Cases[] = {
      {"one band is the first colour", 3, 4, fdTopToBottom, 1, R, W, {R, R, R, R}},
      {"one band, reversed", 3, 4, fdBottomToTop, 1, R, W, {W, W, W, W}},
      {"two bands on 10 rows", 3, 10, fdTopToBottom, 2, W, K, {W, W, W, W, W, K, K, K, K, K}},
      {"bottom to top", 3, 10, fdBottomToTop, 2, W, K, {K, K, K, K, K, W, W, W, W, W}},
      {"left to right", 10, 3, fdLeftToRight, 2, W, K, {W, W, W, W, W, K, K, K, K, K}},
      {"right to left", 10, 3, fdRightToLeft, 2, W, K, {K, K, K, K, K, W, W, W, W, W}},
      {"equal colours are a plain fill", 5, 7, fdTopToBottom, 255, R, R, {R, R, R, R, R, R, R}},
      {"three bands in between",
       3,
       3,
       fdTopToBottom,
       3,
       K,
       RGB(255, 101, 9),
       {K, RGB(128, 51, 5), RGB(255, 101, 9)}},
      {"a system colour is resolved first",
       3,
       2,
       fdTopToBottom,
       2,
       clBtnFace,
       K,
       {RGB(212, 208, 200), K}},
      {"a system colour in the middle",
       3,
       3,
       fdTopToBottom,
       3,
       clBtnFace,
       K,
       {RGB(212, 208, 200), RGB(106, 104, 100), K}},
  };
  for (const Case& C : Cases) {
    Configure(C.Width, C.Height, C.Direction, C.N, C.Begin, C.End);
    // Vertical directions vary by row and horizontal ones by column; this selects the axis for
    // both the strip and the full comparison below.
    const bool Rows = C.Direction == fdTopToBottom || C.Direction == fdBottomToTop;
    EXPECT_EQ(Strip(Rows), C.Want) << C.Name;
    // The bands run the whole way across.
    const TBitmap B = Rendered();
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X)
        ASSERT_EQ(B.Pixel(1 + X, 1 + Y), Rows ? C.Want[Y] : C.Want[X]) << C.Name;
    EXPECT_EQ(B.Pixel(0, 0), Backdrop) << C.Name << ": drew outside its bounds";
    EXPECT_EQ(B.Pixel(1 + C.Width, 1 + C.Height), Backdrop) << C.Name;
  }
}

TEST_F(Gradient, MoreBandsThanRowsLeaveSomeEmpty) {
  // With 255 bands on 70 rows, the edge after band 0 is 70 / 255 = 0.27, rounded to 0, so that
  // band has no height. The edge after band 1 is 0.55, rounded to 1, which gives it row 0. At the
  // other end band 254 starts at 69.7, rounded to 70, and is empty too.
  Configure(4, 70, fdTopToBottom, 255, clBlack, clWhite);
  const std::vector<TColor> Rows = Strip(true);
  // Band 0 is empty: row 0 shows band 1, and the last row band 253.
  EXPECT_EQ(Rows.front(), RGB(1, 1, 1));
  EXPECT_EQ(Rows.back(), RGB(254, 254, 254));
  // Strictly rising values show that no two neighbouring rows share a band.
  for (size_t I = 1; I < Rows.size(); ++I) EXPECT_GT(GetRValue(Rows[I]), GetRValue(Rows[I - 1]));
}

TEST_F(Gradient, TheAboutBoxStrip) {
  // Filling from right to left puts white at the right, so the columns run from lavender to white.
  // Band 2 spans columns 2 and 3, because its edges 2.33 and 3.5 round to 2 and 4. Its red is 179
  // plus 2 * 76 / 59 = 2.58, rounded to 3, which makes 182.
  Configure(70, 309, fdRightToLeft, 60, clWhite, Lavender);
  const std::vector<TColor> Columns = Strip(false);
  EXPECT_EQ(Columns[0], RGB(179, 209, 255));
  EXPECT_EQ(Columns[1], RGB(180, 210, 255));
  EXPECT_EQ(Columns[2], RGB(182, 211, 255));
  EXPECT_EQ(Columns[3], RGB(182, 211, 255));
  EXPECT_EQ(Columns[35], RGB(218, 232, 255));
  EXPECT_EQ(Columns[69], RGB(255, 255, 255));
  std::vector<size_t> Widths;
  // Measures runs of equal colour. A run equals a band only because red climbs by 76 over 59
  // steps, more than one per step, so neighbouring bands always differ. The counts fit the width:
  // 50 * 1 + 10 * 2 = 70.
  for (size_t I = 0; I < Columns.size();) {
    size_t J = I;
    while (J < Columns.size() && Columns[J] == Columns[I]) ++J;
    Widths.push_back(J - I);
    I = J;
  }
  ASSERT_EQ(Widths.size(), 60u);
  EXPECT_EQ(std::count(Widths.begin(), Widths.end(), 1u), 50);
  EXPECT_EQ(std::count(Widths.begin(), Widths.end(), 2u), 10);
}

TEST_F(Gradient, AutoSizeChangesNothing) {
  Configure(20, 30, fdLeftToRight, 7, clRed, clBlue);
  // Captured before the switch, so both the size and the painted colours are compared with the
  // earlier state.
  const std::vector<TColor> Before = Strip(false);
  Fill->SetAutoSize(true);
  EXPECT_TRUE(Fill->AutoSize());
  EXPECT_EQ(Fill->Width(), 20);
  EXPECT_EQ(Fill->Height(), 30);
  EXPECT_EQ(Strip(false), Before);
}

TEST_F(Gradient, ColourSettersDrawAtOnceOthersOnlyInvalidate) {
  // The form is larger than the gradient, so a dirty area of exactly the control's bounds can be
  // told from a repaint of the whole window.
  Form->SetBounds(0, 0, 50, 50);
  Fill->SetBounds(1, 1, 10, 10);
  Form->Show();
  FakeWindowHost& Host = *Platform.HostOf(*Form);
  struct Case {
    const char* Name;
    std::function<void()> Set;
    bool Draws, Invalidates;
  };
  // The order counts: each "same" case repeats the value set just before it. Repeating a colour
  // still draws and invalidates, while repeating the direction does neither.
  const Case Cases[] = {
      {"begin colour", [&] { Fill->SetBeginColor(clRed); }, true, true},
      {"same begin colour", [&] { Fill->SetBeginColor(clRed); }, true, true},
      {"end colour", [&] { Fill->SetEndColor(clRed); }, true, true},
      {"direction", [&] { Fill->SetFillDirection(fdRightToLeft); }, true, true},
      {"same direction", [&] { Fill->SetFillDirection(fdRightToLeft); }, false, false},
      {"number of colours", [&] { Fill->SetNumberOfColors(3); }, false, true},
      {"auto size", [&] { Fill->SetAutoSize(true); }, false, true},
  };
  for (const Case& C : Cases) {
    // Starts the case with nothing left dirty from the one before; otherwise the check for an
    // empty area after the repeated direction would fail. The flush count is read after this call,
    // so only flushes caused by the setter are counted.
    Host.Send();
    const int Flushes = Host.Flushes;
    C.Set();
    EXPECT_EQ(Host.Flushes > Flushes, C.Draws) << C.Name;
    EXPECT_EQ(Host.Buffer.Dirty(), C.Invalidates ? TRect::Bounds(1, 1, 10, 10) : TRect{}) << C.Name;
  }
}

}  // namespace
