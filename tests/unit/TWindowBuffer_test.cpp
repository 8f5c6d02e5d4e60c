#include "forms/TWindowBuffer.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/TForm.h"
#include "forms/TPanel.h"

namespace {

// A frameless 20 x 10 form in its face colour, with a 4 x 4 panel at (8, 3).
class WindowBuffer : public ::testing::Test {
 protected:
  WindowBuffer() {
    Form.SetBorderStyle(bsNone);
    Form.SetBounds(0, 0, 20, 10);
    Form.SetColor(clBtnFace);
    Panel->SetParent(&Form);
    Panel->SetBounds(8, 3, 4, 4);
    Panel->SetBevelOuter(bvNone);
    Panel->SetColor(clRed);
  }

  TForm Form{nullptr};
  TPanel* Panel = new TPanel(&Form);
  TWindowBuffer Buffer{Form};
};

TEST_F(WindowBuffer, OnlyWhatChangedWithinTheMarkedPartIsSent) {
  // A window that lost its contents gets all of it.
  EXPECT_EQ(Buffer.Render(20, 10, false), (TRect{0, 0, 20, 10}));
  EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clRed));
  // Marked but unchanged: nothing to send.
  EXPECT_TRUE(Buffer.Mark(TRect{0, 0, 20, 10}, 20, 10));
  EXPECT_TRUE(Buffer.Render(20, 10, true).IsEmpty());
  // Nothing marked: nothing rendered, even where the form changed.
  Panel->SetColor(clBlue);
  EXPECT_TRUE(Buffer.Render(20, 10, true).IsEmpty());
  EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clRed));
  // Marked beyond the window: only the window's part counts, and of the
  // marked part only the panel's pixels changed.
  EXPECT_TRUE(Buffer.Mark(TRect{2, 1, 30, 9}, 20, 10));
  EXPECT_EQ(Buffer.Render(20, 10, true), (TRect{8, 3, 12, 7}));
  EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clBlue));
  EXPECT_FALSE(Buffer.Mark(TRect{25, 0, 30, 5}, 20, 10));
}

TEST_F(WindowBuffer, WhatIsDrawnAheadIsSentWithTheNextRenderOnce) {
  Buffer.Render(20, 10, false);
  // Drawn at once: the pixels change now, the part waits to be sent.
  Panel->SetColor(clBlue);
  Buffer.Mark(TRect{8, 3, 12, 7}, 20, 10);
  Buffer.Draw(20, 10);
  EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clBlue));
  EXPECT_TRUE(Buffer.Dirty().IsEmpty());
  // What is marked later goes with it, and a draw that changed nothing adds
  // nothing.
  Form.SetColor(clWhite);
  Buffer.Mark(TRect{0, 0, 3, 2}, 20, 10);
  Buffer.Mark(TRect{15, 8, 20, 10}, 20, 10);
  Buffer.Draw(20, 10);
  Buffer.Mark(TRect{14, 0, 16, 1}, 20, 10);
  EXPECT_EQ(Buffer.Render(20, 10, true), (TRect{0, 0, 20, 10}));
  EXPECT_TRUE(Buffer.Render(20, 10, true).IsEmpty());
  Buffer.Mark(TRect{8, 3, 12, 7}, 20, 10);
  Buffer.Draw(20, 10);
  EXPECT_TRUE(Buffer.Render(20, 10, true).IsEmpty());
}

TEST_F(WindowBuffer, RoomBeyondTheFormShowsTheFormsColourAfterEveryResize) {
  Buffer.Render(20, 10, false);
  // A window given more room than the form is rendered whole, and so is
  // one whose new size the host has not reported yet.
  struct Case {
    int Width, Height;
  };
  for (const Case& C : {Case{26, 10}, Case{20, 15}, Case{30, 18}}) {
    SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
    Buffer.Resize(C.Width, C.Height);
    EXPECT_EQ(Buffer.Render(C.Width, C.Height, true), (TRect{0, 0, C.Width, C.Height}));
    for (int Y = 0; Y < C.Height; ++Y)
      for (int X = 0; X < C.Width; ++X)
        if (X >= 20 || Y >= 10) {
          ASSERT_EQ(Buffer.Pixels().Pixel(X, Y), ColorToRGB(clBtnFace));
        }
    EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clRed));
  }
  EXPECT_EQ(Buffer.Render(24, 12, true), (TRect{0, 0, 24, 12}));
  EXPECT_TRUE(Buffer.Fits(24, 12));
}

TEST_F(WindowBuffer, AWindowOfAnySizeCostsAtMostTheMostItHolds) {
  // X's largest window, and one wide and flat: the bitmap holds the part
  // up to Most each way, in the form's colour beyond the form.
  const int M = TWindowBuffer::Most;
  struct Case {
    int Width, Height;
    TRect Held;
  };
  for (const Case& C : {Case{32767, 32767, {0, 0, M, M}}, Case{10000, 10, {0, 0, M, 10}}}) {
    SCOPED_TRACE(std::to_string(C.Width) + "x" + std::to_string(C.Height));
    Buffer.Resize(C.Width, C.Height);
    EXPECT_EQ(Buffer.Pixels().Width(), C.Held.Right);
    EXPECT_EQ(Buffer.Pixels().Height(), C.Held.Bottom);
    EXPECT_TRUE(Buffer.Fits(C.Width, C.Height));
    EXPECT_EQ(Buffer.Render(C.Width, C.Height, true), C.Held);
    EXPECT_EQ(Buffer.Pixels().Pixel(M - 1, C.Held.Bottom - 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(Buffer.Pixels().Pixel(9, 4), ColorToRGB(clRed));
    // Marks beyond what is held mark nothing.
    EXPECT_FALSE(Buffer.Mark(TRect{M, 0, M + 5, 5}, C.Width, C.Height));
  }
}

}  // namespace
