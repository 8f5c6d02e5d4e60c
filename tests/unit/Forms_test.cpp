#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FakePlatform.h"
#include "forms/TBevel.h"
#include "forms/TBitmap.h"
#include "forms/TCanvas.h"
#include "forms/TForm.h"
#include "forms/TImage.h"
#include "forms/TPanel.h"
#include "forms/TPopupMenu.h"

namespace {

// A frameless form: 10 px wide frame-free client, one panel with an image,
// one graphic bevel on the form itself.
class FramelessForm : public TForm {
 public:
  explicit FramelessForm(TComponent* Owner) : TForm(Owner) {
    SetBorderStyle(bsDialog);
    SetBounds(0, 0, 108, 66);
    Panel = new TPanel(this);
    Panel->SetParent(this);
    Panel->SetBounds(20, 10, 60, 40);
    Panel->SetBevelOuter(bvLowered);
    Image = new TImage(this);
    Image->SetName("Cell");
    Image->SetParent(Panel);
    Image->SetBounds(5, 5, 4, 4);
    Bevel = new TBevel(this);
    Bevel->SetParent(this);
    Bevel->SetBounds(2, 2, 3, 20);
  }
  TPanel* Panel;
  TImage* Image;
  TBevel* Bevel;

 protected:
  bool HasTitleBar() const override { return false; }
};

class FormLayer : public ::testing::Test {
 protected:
  FakePlatform Platform;
  FramelessForm* Form = new FramelessForm(Application);
};

TEST_F(FormLayer, TheSurfaceDragsWhileWindowedControlsKeepTheMouse) {
  struct Case {
    int X, Y;
    THitTest Want;
  };
  // The frame is 4 px at the sides and 3 px at top and bottom.
  const Case Cases[] = {
      {1, 1, THitTest::Nowhere},  {50, 1, THitTest::Nowhere}, {2, 30, THitTest::Nowhere},
      {4, 3, THitTest::Caption},  {7, 10, THitTest::Caption}, {100, 60, THitTest::Caption},
      {24, 13, THitTest::Client}, {30, 20, THitTest::Client}, {83, 52, THitTest::Client},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.X << "," << C.Y);
    EXPECT_EQ(Form->HitTest(C.X, C.Y), C.Want);
  }
}

TEST_F(FormLayer, MouseReachesTheControlUnderThePointer) {
  int ImageDoubleClicks = 0, PanelDoubleClicks = 0;
  Form->Image->OnDblClick = [&](TObject*) { ++ImageDoubleClicks; };
  Form->Panel->OnDblClick = [&](TObject*) { ++PanelDoubleClicks; };
  TPopupMenu Menu(nullptr);
  Form->Panel->SetPopupMenu(&Menu);

  // The image sits at window (4 + 20 + 5, 3 + 10 + 5).
  Form->HandleMouseDown(mbLeft, ssDouble, 30, 19, 0, 0);
  Form->HandleMouseDown(mbLeft, ssDouble, 50, 40, 0, 0);
  Form->HandleMouseDown(mbLeft, ssDouble, 8, 8, 0, 0);  // the surface
  EXPECT_EQ(ImageDoubleClicks, 1);
  EXPECT_EQ(PanelDoubleClicks, 1);

  // A secondary click opens the nearest menu up the parents, noting where.
  Form->HandleMouseDown(mbRight, 0, 30, 19, 500, 400);
  ASSERT_EQ(Platform.Popups.size(), 1u);
  EXPECT_EQ(Platform.Popups[0].Menu, &Menu);
  EXPECT_EQ(Platform.Popups[0].X, 500);
  EXPECT_EQ(Menu.PopupComponent(), Form->Image);
}

TEST_F(FormLayer, RenderDrawsWindowedChildrenAboveGraphicOnesAndClipsCells) {
  Form->Show();
  TBitmap Picture(8, 8, clRed);  // larger than its 4 x 4 cell
  Form->Image->Picture().Assign(Picture);
  Form->Panel->SetColor(clBlack);
  auto* Covered = new TBevel(Form);  // graphic, lies under the panel
  Covered->SetParent(Form);
  Covered->SetBounds(30, 20, 10, 10);
  TBitmap Window(Form->Width(), Form->Height());
  Form->Render(Window, TRect{0, 0, Form->Width(), Form->Height()});

  EXPECT_EQ(Window.Pixel(29, 18), clRed);    // cell's first pixel
  EXPECT_EQ(Window.Pixel(32, 21), clRed);    // cell's last pixel
  EXPECT_EQ(Window.Pixel(33, 21), clBlack);  // clipped at the cell
  EXPECT_EQ(Window.Pixel(24, 13), clGray);   // lowered bevel, top-left
  EXPECT_EQ(Window.Pixel(83, 52), clWhite);  // lowered bevel, bottom-right
  EXPECT_EQ(Window.Pixel(34, 23), clBlack);  // the bevel under the panel is hidden
  EXPECT_EQ(Window.Pixel(6, 5), clGray);     // lowered bevel on the form, dark edge

  Form->Image->Picture().Clear();
  Form->Render(Window, Platform.HostOf(*Form)->Buffer.Dirty());
  EXPECT_EQ(Window.Pixel(29, 18), clBlack);  // an empty cell shows its panel
}

// A part drawn alone is that part of the whole picture, and nothing else;
// where an opaque panel covers all of the part, what lies beneath the panel
// is not painted first.
TEST_F(FormLayer, APartDrawnAloneIsThatPartOfTheWholeAndSkipsWhatAPanelHides) {
  struct CountingBevel : TBevel {
    using TBevel::TBevel;
    void Paint(TCanvas& Canvas, TPoint Origin) override {
      ++Painted;
      TBevel::Paint(Canvas, Origin);
    }
    int Painted = 0;
  };
  auto* Under = new CountingBevel(Form);  // beneath the panel and beyond it
  Under->SetParent(Form);
  Under->SetBounds(18, 8, 70, 50);
  Form->Image->Picture().Assign(TBitmap(4, 4, clRed));
  const TRect All{0, 0, Form->Width(), Form->Height()};
  TBitmap Whole(All.Width(), All.Height());
  Form->Render(Whole, All);
  struct Case {
    TRect Part;
    bool Hidden;  // the panel covers the part
  };
  // In window coordinates, from the panel's top-left.
  const TPoint P = Form->Panel->WindowOrigin();
  const Case Cases[] = {
      {TRect::Bounds(P.X + 5, P.Y + 5, 35, 25), true},   // inside the panel, the cell within
      {TRect::Bounds(P.X, P.Y, 60, 40), true},           // the panel exactly
      {TRect::Bounds(P.X - 5, P.Y - 5, 25, 25), false},  // over the panel's edge
      {TRect::Bounds(P.X + 62, P.Y + 40, 6, 6), false},  // beside the panel
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Part.Left << "," << C.Part.Top);
    TBitmap Drawn(All.Width(), All.Height(), RGB(255, 0, 255));
    Under->Painted = 0;
    Form->Render(Drawn, C.Part);
    for (int Y = 0; Y < All.Height(); ++Y)
      for (int X = 0; X < All.Width(); ++X)
        ASSERT_EQ(Drawn.Pixel(X, Y), C.Part.Contains(X, Y) ? Whole.Pixel(X, Y) : RGB(255, 0, 255))
            << "at " << X << "," << Y;
    EXPECT_EQ(Under->Painted == 0, C.Hidden);
  }
}

TEST_F(FormLayer, ChangesMarkOnlyTheirOwnArea) {
  Form->Show();
  FakeWindowHost& Host = *Platform.HostOf(*Form);
  Host.Send();
  Form->Image->Picture().Assign(TBitmap(4, 4, clBlue));
  EXPECT_EQ(Host.Buffer.Dirty(), TRect::Bounds(29, 18, 4, 4));
  Form->Bevel->SetVisible(false);
  EXPECT_EQ(Host.Buffer.Dirty(), TRect::Bounds(29, 18, 4, 4).Union(TRect::Bounds(6, 5, 3, 20)));
}

TEST_F(FormLayer, AFormFollowsTheApplicationsScaleUnlessItHasItsOwn) {
  Form->Show();
  FakeWindowHost& Host = *Platform.HostOf(*Form);
  const auto Told = [&Host] { return std::ranges::count(Host.Calls, "UpdateScale"); };
  EXPECT_EQ(Form->Scale(), 1);
  Application->SetScale(2);
  EXPECT_EQ(Form->Scale(), 2);
  EXPECT_EQ(Told(), 1);
  // Its own scale wins; the application's changes pass it by.
  Form->SetScale(3);
  Application->SetScale(4);
  EXPECT_EQ(Form->Scale(), 3);
  EXPECT_EQ(Told(), 2);
  // Back to the application's; a scale that stays the same tells no one.
  Form->SetScale(0);
  Form->SetScale(-5);
  EXPECT_EQ(Form->Scale(), 4);
  EXPECT_EQ(Told(), 3);
  // Clamped to what a screen can use.
  Form->SetScale(9);
  Application->SetScale(0);
  EXPECT_EQ(Form->Scale(), 4);
  EXPECT_EQ(Application->Scale(), 1);
  EXPECT_EQ(Platform.UiScales, (std::vector<int>{2, 4, 1}));
}

TEST_F(FormLayer, ACentredFormIsCentredAtTheSizeItIsShown) {
  // The window is Scale() times the form; places stay screen pixels.
  Platform.Windows.Primary = TRect::Bounds(100, 0, 1000, 800);
  Application->SetScale(2);
  Form->SetPosition(poScreenCenter);
  Form->Show();
  EXPECT_EQ(Form->BoundsRect(), TRect::Bounds(100 + (1000 - 216) / 2, (800 - 132) / 2, 108, 66));
}

TEST(Canvas, LinesLeaveOutTheirEndPointAndBrushCopyReplacesOneColour) {
  TBitmap B(10, 10, clWhite);
  B.Canvas().Pen.Color = clBlack;
  B.Canvas().MoveTo(1, 1);
  B.Canvas().LineTo(5, 1);
  EXPECT_EQ(B.Pixel(1, 1), clBlack);
  EXPECT_EQ(B.Pixel(4, 1), clBlack);
  EXPECT_EQ(B.Pixel(5, 1), clWhite);
  EXPECT_EQ(B.Canvas().PenPos(), (TPoint{5, 1}));

  TBitmap Face(2, 1, clGray);
  Face.SetPixel(1, 0, clRed);
  B.Canvas().Brush.Color = clLime;
  B.Canvas().BrushCopy(TRect{0, 5, 2, 6}, Face, TRect{0, 0, 2, 1}, clGray);
  EXPECT_EQ(B.Pixel(0, 5), clLime);
  EXPECT_EQ(B.Pixel(1, 5), clRed);
}

// Copies land pixel for pixel at the matching place: only the pixels that lie
// inside the source, the destination rectangle and the clip are written,
// wherever the rectangles hang over an edge.
TEST(Canvas, CopiesWriteOnlyPixelsInsideSourceDestinationAndClip) {
  TBitmap Source(5, 4);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 5; ++X) Source.SetPixel(X, Y, RGB(10 * X + 1, 10 * Y + 1, 7));
  Source.SetPixel(2, 1, clGray);
  struct Case {
    TRect Dest, From, Clip;
  };
  const TRect NoClip{0, 0, 1 << 30, 1 << 30};
  const Case Cases[] = {
      {TRect{2, 3, 7, 7}, TRect{0, 0, 5, 4}, NoClip},    // whole source
      {TRect{-2, -1, 3, 3}, TRect{0, 0, 5, 4}, NoClip},  // over the target's top-left
      {TRect{7, 6, 12, 10}, TRect{0, 0, 5, 4}, NoClip},  // over its bottom-right
      {TRect{1, 1, 9, 9}, TRect{-2, -1, 6, 7}, NoClip},  // source rectangle beyond the source
      {TRect{1, 1, 3, 2}, TRect{1, 1, 5, 4}, NoClip},    // smaller destination decides
      {TRect{0, 0, 5, 4}, TRect{0, 0, 5, 4}, TRect{1, 1, 3, 3}},  // clipped
      {TRect{3, 3, 8, 7}, TRect{6, 5, 9, 8}, NoClip},             // nothing of the source
  };
  for (const Case& C : Cases) {
    for (const bool Replace : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "dest " << C.Dest.Left << "," << C.Dest.Top << " from " << C.From.Left << ","
                   << C.From.Top << " replace " << Replace);
      TBitmap B(9, 8, clWhite);
      B.Canvas().SetClipRect(C.Clip);
      B.Canvas().Brush.Color = clLime;
      if (Replace)
        B.Canvas().BrushCopy(C.Dest, Source, C.From, clGray);
      else
        B.Canvas().CopyRect(C.Dest, Source, C.From);
      const int W = std::min(C.Dest.Width(), C.From.Width());
      const int H = std::min(C.Dest.Height(), C.From.Height());
      for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 9; ++X) {
          const int SX = X - C.Dest.Left + C.From.Left, SY = Y - C.Dest.Top + C.From.Top;
          const bool Copied = X >= C.Dest.Left && X < C.Dest.Left + W && Y >= C.Dest.Top &&
                              Y < C.Dest.Top + H && C.Clip.Contains(X, Y) && SX >= 0 && SX < 5 &&
                              SY >= 0 && SY < 4;
          TColor Want = Copied ? Source.Pixel(SX, SY) : clWhite;
          if (Copied && Replace && Want == clGray) Want = clLime;
          EXPECT_EQ(B.Pixel(X, Y), Want) << "at " << X << "," << Y;
        }
    }
  }
}

TEST(Bitmap, ChangedWithinBoundsTheChangedPixelsOfTheSavedArea) {
  TBitmap B(20, 10, clWhite);
  const TRect Area{4, 2, 16, 9};
  std::vector<TColor> Before;
  // Unchanged, or changed only outside the saved area: nothing to send.
  B.SaveArea(Area, Before);
  B.SetPixel(3, 2, clRed);
  B.SetPixel(16, 8, clRed);
  EXPECT_TRUE(B.ChangedWithin(Area, Before).IsEmpty());
  // Pixels at opposite corners span the box; one on the area's last row
  // and column counts.
  B.SaveArea(Area, Before);
  B.SetPixel(7, 3, clBlack);
  B.SetPixel(15, 8, clBlack);
  EXPECT_EQ(B.ChangedWithin(Area, Before), (TRect{7, 3, 16, 9}));
  // A pixel drawn over in its own colour is no change.
  B.SaveArea(Area, Before);
  B.SetPixel(10, 5, clWhite);
  B.SetPixel(4, 6, clBlue);
  EXPECT_EQ(B.ChangedWithin(Area, Before), (TRect{4, 6, 5, 7}));
  // Both ends of one row, the pixels between them unchanged.
  B.SaveArea(Area, Before);
  B.SetPixel(5, 4, clRed);
  B.SetPixel(14, 4, clRed);
  EXPECT_EQ(B.ChangedWithin(Area, Before), (TRect{5, 4, 15, 5}));
}

TEST(Menu, CheckingARadioItemClearsItsGroupOnly) {
  TPopupMenu Menu(nullptr);
  TMenuItem A(nullptr), B(nullptr), C(nullptr), Check(nullptr);
  for (TMenuItem* I : {&A, &B, &C}) {
    I->SetRadioItem(true);
    Menu.Items().Add(I);
  }
  C.SetGroupIndex(2);
  Menu.Items().Add(&Check);
  A.SetChecked(true);
  C.SetChecked(true);
  Check.SetChecked(true);
  B.SetChecked(true);
  EXPECT_FALSE(A.Checked());
  EXPECT_TRUE(B.Checked());
  EXPECT_TRUE(C.Checked());
  EXPECT_TRUE(Check.Checked());
}

TEST(HandOff, WorkRunsOnTheUIThreadAndErrorsReturnToTheCaller) {
  FakePlatform Platform;
  std::thread::id RanOn;
  std::atomic<int> Result{0};
  std::thread Worker([&] {
    Application->HandOffs().Synchronize(&Platform, [&] { RanOn = std::this_thread::get_id(); });
    try {
      Application->HandOffs().Synchronize(&Platform, [] { throw std::runtime_error("boom"); });
    } catch (const std::runtime_error& E) {
      Result = std::string(E.what()) == "boom" ? 1 : 2;
    }
  });
  while (Result == 0) Application->HandOffs().ProcessHandOffs();
  Worker.join();
  EXPECT_EQ(RanOn, std::this_thread::get_id());
  EXPECT_EQ(Result, 1);
  EXPECT_GE(Platform.Wakes, 2);
}

TEST(HandOff, ClosedWorkNeverRunsAndLaterWorkIsRefusedUntilReopened) {
  FakePlatform Platform;
  std::atomic<bool> Ran{false};
  std::atomic<int> Returned{-1};
  const auto Hand = [&] {
    Returned = Application->HandOffs().Synchronize(&Ran, [&] { Ran = true; });
  };
  std::thread Worker(Hand);
  while (Platform.Wakes == 0) std::this_thread::yield();
  Application->HandOffs().CloseHandOffs(&Ran);
  Worker.join();
  EXPECT_EQ(Returned, 0);
  // Refused at once, without waiting for the UI thread.
  std::thread(Hand).join();
  EXPECT_EQ(Returned, 0);
  Application->HandOffs().ProcessHandOffs();
  EXPECT_FALSE(Ran);

  Application->HandOffs().ReopenHandOffs(&Ran);
  Worker = std::thread(Hand);
  while (!Ran) Application->HandOffs().ProcessHandOffs();
  Worker.join();
  EXPECT_EQ(Returned, 1);
}

TEST(HandOff, PostedWorkRunsFromTheEventLoopAfterTheCurrentEvent) {
  FakePlatform Platform;
  std::vector<std::string> Log;
  Application->HandOffs().Post([&] {
    Log.push_back("first");
    Application->HandOffs().Post([&] { Log.push_back("posted by first"); });
    Log.push_back("first done");
  });
  Application->HandOffs().Post([] { throw std::runtime_error("posted work failed"); });
  EXPECT_TRUE(Log.empty()) << "ran inside the caller";
  EXPECT_EQ(Platform.Wakes, 2);
  // From another thread too.
  std::thread([&] {
    Application->HandOffs().Post([&] { Log.push_back("from a worker"); });
  }).join();
  Application->ProcessMessages();
  EXPECT_EQ(Log, (std::vector<std::string>{"first", "first done", "from a worker"}));
  // Work posted by posted work waits for the loop's next round.
  EXPECT_EQ(Platform.Wakes, 4);
  Application->ProcessMessages();
  EXPECT_EQ(Log.back(), "posted by first");
  // An error goes to the general error handler, and the work after it runs.
  ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Platform.Boxes.Boxes[0].Text, "posted work failed");
}

}  // namespace
