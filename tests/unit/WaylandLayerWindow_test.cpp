/*
 * Drives a layer-shell window with made-up compositor events and checks the requests it sends and
 * the pictures it attaches, with no real compositor. A Clock sets up the fake platform and a small
 * form; showing the form creates the window over a recording client, and the first configure
 * brings up a picture. From then on a test feeds pointer, key, output or buffer events through
 * Events() and reads the record back. Changes to the form are sent only when EndPass() runs, so
 * tests call it before looking for a new picture. Many tests clear the record after the start, so
 * that what they count comes from the step under test alone.
 */
#include "platform/wayland/WaylandLayerWindow.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FakeLayerShell.h"
#include "FakePlatform.h"
#include "forms/TBitmap.h"
#include "forms/TForm.h"
#include "forms/TPanel.h"
#include "forms/TPopupMenu.h"

namespace {

using Args = std::vector<int>;

const TOutputArea Left{1, {0, 0, 1920, 1080}, 1};
// Begins where Left ends and measures 1280 x 800, so a place with x = 2000 lies 80 pixels into it.
const TOutputArea Right{2, {1920, 0, 3200, 800}, 1};

// A clock-like frameless form of 40 x 20: its red surface on the left is the
// drag strip, a blue panel on the right gets the clicks.
class StripForm : public TForm {
 public:
  explicit StripForm(TComponent* Owner) : TForm(Owner) {
    SetBorderStyle(bsNone);
    SetColor(clRed);
    SetBounds(0, 0, 40, 20);
    Panel = new TPanel(this);
    Panel->SetParent(this);
    Panel->SetBevelOuter(bvNone);
    Panel->SetColor(clBlue);
    Panel->SetBounds(20, 0, 20, 20);
    Panel->OnDblClick = [this](TObject*) { ++DoubleClicks; };
    // Only presses on the panel are recorded. One on the strip leaves Presses empty, which is how
    // the drag test tells the two apart.
    Panel->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState, int, int) {
      Presses.push_back(B);
    };
    SetPopupMenu(new TPopupMenu(this));
    SetKeyPreview(true);
    // Notes key presses only; releases leave no entry.
    OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) { Keys.push_back({Key, Shift}); };
  }
  TPanel* Panel;
  int DoubleClicks = 0, MoveEnds = 0;
  std::vector<TMouseButton> Presses;
  std::vector<std::pair<Word, TShiftState>> Keys;

 protected:
  bool HasTitleBar() const override { return false; }
  void MoveEnded() override { ++MoveEnds; }
};

// The fake platform, whose forms are layer surfaces over a recording
// client.
class LayerPlatform : public FakePlatform {
 public:
  // The fake gets its outputs, version and viewport before the window takes it over, so the window
  // sees them from its first request on. Later changes to Outputs do not reach it; tests alter the
  // fake's own OutputList instead. Shell is a bare pointer taken before the move: the window owns
  // the fake, and Shell may be used only while that window lives.
  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override {
    auto S = std::make_unique<FakeLayerShell>();
    S->OutputList = Outputs;
    S->Version = Version;
    S->Viewport = Viewport;
    Shell = S.get();
    return std::make_unique<WaylandLayerWindow>(Form, std::move(S), *Application, *this);
  }
  std::vector<TOutputArea> Outputs{Left};
  std::uint32_t Version = 4;
  bool Viewport = false;
  FakeLayerShell* Shell = nullptr;
};

struct Clock {
  explicit Clock(std::vector<TOutputArea> Outputs = {Left}, std::uint32_t Version = 4,
                 bool Viewport = false) {
    // Filled in before the form is made, so the window host copies these values whenever it is
    // created. P is declared ahead of Form for the same reason: the platform must exist first.
    P.Outputs = std::move(Outputs);
    P.Version = Version;
    P.Viewport = Viewport;
    Form = new StripForm(Application);
  }
  // Shown at Place, configured by the compositor: the first picture is up.
  FakeLayerShell& Show(TPoint Place, TFormStyle Style = fsStayOnTop) {
    // Style and place are set before showing, so the surface is created on the right layer and
    // output at once, without a later correction in the record.
    Form->SetFormStyle(Style);
    Form->SetBounds(Place.X, Place.Y, 40, 20);
    Form->Show();
    P.Shell->Configure();
    return *P.Shell;
  }
  IWaylandLayerEvents& Events() { return *P.Shell->Events; }
  // A button event carries no position, so the pointer is moved first. X and Y count from the
  // surface's corner, Time is in milliseconds.
  void Press(double X, double Y, std::uint32_t Time, std::uint32_t Button = BTN_LEFT) {
    Events().PointerMoved(X, Y);
    Events().PointerButton(Time, Button, true);
  }
  void Release(std::uint32_t Time, std::uint32_t Button = BTN_LEFT) {
    Events().PointerButton(Time, Button, false);
  }
  LayerPlatform P;
  StripForm* Form;
};

// The form's picture in 0x00RRGGBB, as the compositor reads it.
std::uint32_t Rgb(TColor C) {
  // TColor keeps red in the low byte and blue in the third, so the two change places: clRed,
  // 0x0000FF, becomes 0xFF0000.
  return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}

// Every pixel of the picture last attached is the form's pixel it stands
// for, each an exact Block x Block square.
void ExpectPictureOfForm(const FakeLayerShell& S, TForm& Form, int Block, const char* What) {
  // The form is rendered afresh as the reference, and integer division leads each picture pixel
  // back to its source: with Block 2, columns 6 and 7 both stand for form column 3. Mismatches are
  // counted, so a bad picture gives one failure rather than thousands.
  TBitmap Want(Form.Width(), Form.Height());
  Form.Render(Want, TRect{0, 0, Form.Width(), Form.Height()});
  int Wrong = 0;
  for (int Y = 0; Y < Form.Height() * Block; ++Y)
    for (int X = 0; X < Form.Width() * Block; ++X)
      if (S.Shown(X, Y) != Rgb(Want.Pixel(X / Block, Y / Block))) ++Wrong;
  EXPECT_EQ(Wrong, 0) << What;
}

TEST(WaylandLayerWindow, TheStoredPlaceBecomesAnOutputAndMarginsTopLeftAndUnpushed) {
  struct Case {
    const char* What;
    std::vector<TOutputArea> Outputs;
    TPoint Stored;
    int Output;
    TPoint Margin;
  };
  const Case Cases[] = {
      {"one output", {Left}, {300, 200}, 1, {300, 200}},
      {"the second of two, from its own corner", {Left, Right}, {2000, 30}, 2, {80, 30}},
      {"the first of two", {Right, Left}, {100, 50}, 1, {100, 50}},
  };
  for (const Case& C : Cases) {
    Clock K(C.Outputs);
    FakeLayerShell& S = K.Show(C.Stored);
    // The second number is the layer: 2 is top, 1 is bottom. Margins run top, right, bottom, left,
    // so (2000, 30) on the second output becomes {30, 0, 0, 80}. Anchor 1 | 4 is top and left, the
    // only edges whose margins then count. Exclusive zone -1 keeps the surface from being pushed
    // aside by panels that reserve space.
    EXPECT_EQ(S.Args("create"), (std::vector<Args>{{C.Output, 2}})) << C.What;
    EXPECT_EQ(S.Last("margin"), (Args{C.Margin.Y, 0, 0, C.Margin.X})) << C.What;
    EXPECT_EQ(S.Last("anchor"), Args{1 | 4}) << C.What;
    EXPECT_EQ(S.Last("exclusive"), Args{-1}) << C.What;
    EXPECT_EQ(S.Last("size"), (Args{40, 20})) << C.What;
    EXPECT_EQ(S.Last("ack"), Args{1}) << C.What;
    EXPECT_EQ(K.Form->ScreenOrigin(), C.Stored) << C.What;
  }
}

TEST(WaylandLayerWindow, AClockWhoseOutputWentComesBackOnThePrimaryAndTheFormHearsIt) {
  for (const bool ByClose : {false, true}) {
    const char* What = ByClose ? "the compositor closed it" : "the output was removed";
    Clock K({Left, Right});
    FakeLayerShell& S = K.Show({2000, 30});
    S.Requests.clear();
    // The list must change before the event, since the window has to find the remaining output
    // when it reacts.
    S.OutputList = {Left};
    if (ByClose)
      K.Events().Closed();
    else
      K.Events().OutputsChanged();
    EXPECT_EQ(S.Args("create"), (std::vector<Args>{{1, 2}})) << What;
    // The form stands where the new surface does, wholly on the primary.
    const int X = K.Form->Left(), Y = K.Form->Top();
    // The exact place is left open; it only has to fit. The primary starts at (0, 0), so the
    // margins must equal the form's own Left and Top.
    EXPECT_LE(X + 40, 1920) << What;
    EXPECT_EQ(S.Last("margin"), (Args{Y, 0, 0, X})) << What;
    EXPECT_EQ(K.Form->ScreenOrigin(), (TPoint{X, Y})) << What;
  }
}

// The layer-shell protocol has set_layer from version 2 on. On version 1 the layer is fixed when
// the surface is created, so the switch needs a new surface, which must come back at the same
// place.
TEST(WaylandLayerWindow, StayOnTopSwitchesLayerInPlaceOrByANewSurfaceWhereTheVersionLacksIt) {
  struct Case {
    const char* What;
    std::uint32_t Version;
    TFormStyle From, To;
    std::vector<Args> Layers, Creates;
  };
  const Case Cases[] = {
      {"off, set_layer", 4, fsStayOnTop, fsNormal, {{1}}, {}},
      {"on, set_layer", 2, fsNormal, fsStayOnTop, {{2}}, {}},
      {"off, version 1: a new surface", 1, fsStayOnTop, fsNormal, {}, {{1, 1}}},
      {"unchanged: nothing", 4, fsStayOnTop, fsStayOnTop, {}, {}},
  };
  for (const Case& C : Cases) {
    Clock K({Left}, C.Version);
    FakeLayerShell& S = K.Show({300, 200}, C.From);
    EXPECT_EQ(S.Last("create")[1], C.From == fsStayOnTop ? 2 : 1) << C.What;
    // Drops the creation done by Show(), so Creates holds only surfaces made by the switch.
    S.Requests.clear();
    K.Form->SetFormStyle(C.To);
    EXPECT_EQ(S.Args("layer"), C.Layers) << C.What;
    EXPECT_EQ(S.Args("create"), C.Creates) << C.What;
    EXPECT_EQ(K.Form->ScreenOrigin(), (TPoint{300, 200})) << C.What;
  }
}

TEST(WaylandLayerWindow, ADragOnTheStripMovesTheMarginsWhileHeldAndEndsOnRelease) {
  Clock K;
  FakeLayerShell& S = K.Show({300, 200});
  S.Requests.clear();
  K.Press(5, 5, 1000);
  // Below the threshold: still a click.
  K.Events().PointerMoved(7, 6);
  EXPECT_TRUE(S.Args("margin").empty());
  // The compositor counts the pointer from where the surface stood at the
  // press.
  K.Events().PointerMoved(15, 12);
  // From the press at (5, 5) the pointer went 10 right and 7 down, which moves (300, 200) to (310,
  // 207).
  EXPECT_EQ(S.Last("margin"), (Args{207, 0, 0, 310}));
  EXPECT_EQ(K.Form->MoveEnds, 0);
  EXPECT_EQ((TPoint{K.Form->Left(), K.Form->Top()}), (TPoint{310, 207}));
  K.Events().PointerMoved(25, 2);
  K.Release(1200);
  EXPECT_EQ(K.Form->MoveEnds, 1);
  // Again measured from the press: 20 right and 3 up give (320, 197). Measured from the step
  // before, the form would land too far off.
  EXPECT_EQ((TPoint{K.Form->Left(), K.Form->Top()}), (TPoint{320, 197}));
  EXPECT_TRUE(K.Form->Presses.empty());

  // A click on the strip is no drag.
  S.Requests.clear();
  K.Press(5, 5, 3000);
  K.Release(3050);
  EXPECT_TRUE(S.Args("margin").empty());
  EXPECT_EQ(K.Form->MoveEnds, 1);
}

TEST(WaylandLayerWindow, RightAndDoubleClicksReachTheFormAsOnX11) {
  {
    // One fake platform at a time: each is the application's.
    Clock K;
    K.Show({300, 200});
    // A right click on the strip or the panel opens the menu at the pointer.
    K.Press(5, 6, 1000, BTN_RIGHT);
    K.Release(1010, BTN_RIGHT);
    K.Press(30, 8, 2000, BTN_RIGHT);
    K.Release(2010, BTN_RIGHT);
    ASSERT_EQ(K.P.Popups.size(), 2u);
    // Menus open in screen coordinates: the form's place (300, 200) plus the pointer's (5, 6).
    EXPECT_EQ((TPoint{K.P.Popups[0].X, K.P.Popups[0].Y}), (TPoint{305, 206}));
    EXPECT_EQ((TPoint{K.P.Popups[1].X, K.P.Popups[1].Y}), (TPoint{330, 208}));
  }

  struct Case {
    const char* What;
    std::uint32_t Second;
    double X2;
    std::uint32_t Button;
    int Doubles;
  };
  const Case Cases[] = {
      {"quick and in place", 10100, 31, BTN_LEFT, 1},
      {"too slow", 10700, 30, BTN_LEFT, 0},
      {"too far", 10100, 38, BTN_LEFT, 0},
      {"right button", 10100, 30, BTN_RIGHT, 0},
  };
  // The first press is at time 10000 and x = 30, so the rows differ in delay (100 or 700 ms),
  // distance (1 or 8 pixels) and button. Both presses must reach the panel in each row, also when
  // the second makes a double click.
  for (const Case& C : Cases) {
    Clock D;
    D.Show({300, 200});
    D.Press(30, 10, 10000, C.Button);
    D.Release(10020, C.Button);
    D.Press(C.X2, 10, C.Second, C.Button);
    D.Release(C.Second + 20, C.Button);
    EXPECT_EQ(D.Form->DoubleClicks, C.Doubles) << C.What;
    EXPECT_EQ(D.Form->Presses.size(), 2u) << C.What;
  }
}

TEST(WaylandLayerWindow, ThePictureIsInExactBlocksOfOutputFractionalAndFormScale) {
  struct Case {
    const char* What;
    int OutputScale;
    // In 120ths, as the fractional-scale protocol sends it: 180 is 1.5. With 0 no such event is
    // sent.
    std::uint32_t Preferred120;
    bool Viewport;
    int FormScale;
    int BufferScale;
    // The size the viewport shrinks the buffer to. -1, -1 unsets it, and an empty list means no
    // viewport request at all.
    Args Destination;
    int Block;
    // The output's scale comes only after the start.
    bool Later = false;
  };
  const Case Cases[] = {
      {"scale 1", 1, 0, false, 1, 1, {}, 1},
      {"output scale 2 reported after the start", 2, 0, false, 1, 2, {}, 2, true},
      {"output scale 2", 2, 0, false, 1, 2, {}, 2},
      {"output scale 2, viewport left alone", 2, 0, true, 1, 2, {-1, -1}, 2},
      {"1.5 with a viewport: rendered at 2, reduced", 1, 180, true, 1, 1, {40, 20}, 2},
      {"1.5 without a viewport: the output's scale", 1, 180, false, 1, 1, {}, 1},
      {"Scale key 2 on output scale 2", 2, 0, false, 2, 2, {}, 4},
  };
  for (const Case& C : Cases) {
    TOutputArea Out = Left;
    Out.Scale = C.OutputScale;
    // A late scale starts from Left, at scale 1, and the real output replaces it only after the
    // first picture is up.
    Clock K({C.Later ? Left : Out}, 4, C.Viewport);
    K.Form->SetScale(C.FormScale);
    FakeLayerShell& S = K.Show({300, 200});
    if (C.Later) {
      S.OutputList = {Out};
      K.Events().OutputsChanged();
    }
    if (C.Preferred120) K.Events().PreferredScale(C.Preferred120);
    // Block is the side of one form pixel in the buffer: form scale 2 on output scale 2 gives 4,
    // so the buffer is 160 x 80 while the surface is 80 x 40. At 1.5 the buffer is 80 x 40 and the
    // viewport brings it down to 40 x 20.
    const int W = 40 * C.Block, H = 20 * C.Block;
    EXPECT_EQ(S.Last("size"), (Args{40 * C.FormScale, 20 * C.FormScale})) << C.What;
    EXPECT_EQ(S.Last("buffer"), (Args{S.Attached, W, H})) << C.What;
    EXPECT_EQ(S.Last("scale"), Args{C.BufferScale}) << C.What;
    EXPECT_EQ(S.Last("viewport"), C.Destination) << C.What;
    EXPECT_EQ(S.Last("damage"), (Args{0, 0, W, H})) << C.What;
    ExpectPictureOfForm(S, *K.Form, C.Block, C.What);
  }
}

TEST(WaylandLayerWindow, OnlyTheDamagedRectangleIsMarkedAndBothPicturesStayWhole) {
  TOutputArea Out = Left;
  Out.Scale = 2;
  Clock K({Out});
  FakeLayerShell& S = K.Show({300, 200});
  // The compositor lets the picture before go as the next comes.
  int Before = S.Attached;
  // The release follows the new picture, so the old buffer is still busy while the next one is
  // drawn. This makes the window alternate between its two buffers.
  const auto Next = [&] {
    K.P.EndPass();
    K.Events().BufferReleased(Before);
    Before = S.Attached;
  };
  K.Form->Panel->SetColor(clLime);
  Next();
  ASSERT_EQ(S.Args("buffer").size(), 2u);

  // Each change goes to the other picture, which missed the change before
  // it too.
  const struct {
    TColor To;
    TRect Changed;
  } Steps[] = {{clYellow, {20, 0, 40, 20}}, {clWhite, {0, 0, 20, 20}}, {clBlue, {20, 0, 40, 20}}};
  for (const auto& Step : Steps) {
    S.Requests.clear();
    if (Step.Changed.Left == 0)
      K.Form->SetColor(Step.To);
    else
      K.Form->Panel->SetColor(Step.To);
    Next();
    const TRect& R = Step.Changed;
    // Damage is in buffer pixels, so the panel's {20, 0, 40, 20} at scale 2 becomes x 40, y 0, 40
    // wide and 40 high.
    EXPECT_EQ(S.Args("damage"),
              (std::vector<Args>{{R.Left * 2, R.Top * 2, R.Width() * 2, R.Height() * 2}}));
    EXPECT_TRUE(S.Args("buffer").empty());
    // Checks the catching up. When the strip turns white, the buffer in use still has a lime
    // panel, as yellow went to the other one; damage names the strip alone, yet the panel must
    // have been redrawn too.
    ExpectPictureOfForm(S, *K.Form, 2, "after a change");
  }

  // Nothing changed: nothing sent.
  S.Requests.clear();
  K.Form->InvalidateRect(TRect{0, 0, 40, 20});
  K.P.EndPass();
  EXPECT_TRUE(S.Args("attach").empty());
}

TEST(WaylandLayerWindow, WhatOnePassChangesGoesOutInOnePicture) {
  Clock K;
  FakeLayerShell& S = K.Show({300, 200});
  S.Requests.clear();
  // A tick changes several parts one after the other, each with an update.
  K.Form->Panel->SetColor(clLime);
  K.Form->Update();
  K.Form->SetColor(clYellow);
  K.Form->Update();
  EXPECT_TRUE(S.Args("attach").empty()) << "sent before the pass ended";
  K.P.EndPass();
  EXPECT_EQ(S.Args("attach").size(), 1u);
  // The panel's right half and the strip's left half join into one rectangle over the whole form.
  EXPECT_EQ(S.Args("damage"), (std::vector<Args>{{0, 0, 40, 20}}));
  ExpectPictureOfForm(S, *K.Form, 1, "after the pass");
  // The buffer the compositor hands back brings nothing more to send.
  S.Requests.clear();
  // The buffers are numbered 0 and 1, so this is the one not on show.
  K.Events().BufferReleased(1 - S.Attached);
  K.Events().Dispatched();
  K.P.EndPass();
  EXPECT_TRUE(S.Args("attach").empty());
}

TEST(WaylandLayerWindow, APictureWithBothBuffersBusyWaitsForARelease) {
  Clock K;
  FakeLayerShell& S = K.Show({300, 200});
  K.Form->Panel->SetColor(clLime);
  K.P.EndPass();
  // The first picture and the lime one hold both buffers, as nothing has been released yet.
  ASSERT_EQ(S.Args("attach").size(), 2u);
  K.Form->Panel->SetColor(clBlue);
  K.P.EndPass();
  EXPECT_EQ(S.Args("attach").size(), 2u);
  S.Release();
  // The release only frees a buffer; the waiting picture goes out once the events have been
  // handled, without another EndPass().
  K.Events().Dispatched();
  EXPECT_EQ(S.Args("attach").size(), 3u);
  ExpectPictureOfForm(S, *K.Form, 1, "after the release");
}

TEST(WaylandLayerWindow, KeyboardFocusOnlyFromAClickOnItUntilThePointerLeaves) {
  struct Case {
    const char* What;
    std::uint32_t Version;
    TFormStyle Style;
    // Each list holds all keyboard requests since the record was cleared, so it grows from one
    // stage to the next. 2 is focus on demand, which the protocol has from version 4 on, and 0 is
    // none.
    std::vector<Args> OnEnter, AfterClick, AfterLeave;
  };
  const Case Cases[] = {
      {"version 4 on top: from the click", 4, fsStayOnTop, {}, {{2}}, {{2}, {0}}},
      {"version 4 below: from the pointer's coming", 4, fsNormal, {{2}}, {{2}}, {{2}, {0}}},
      {"version 3 has no on demand", 3, fsStayOnTop, {}, {}, {}},
  };
  for (const Case& C : Cases) {
    Clock K({Left}, C.Version);
    FakeLayerShell& S = K.Show({300, 200}, C.Style);
    // None from the creation on, and showing asks for nothing more.
    EXPECT_EQ(S.Args("keyboard"), (std::vector<Args>{{0}})) << C.What;
    const auto Names = S.Names();
    // The setting must precede the first commit, or the surface would first appear without it.
    EXPECT_LT(std::find(Names.begin(), Names.end(), "keyboard"),
              std::find(Names.begin(), Names.end(), "commit"))
        << C.What;
    S.Requests.clear();
    K.Events().PointerMoved(30, 10);
    EXPECT_EQ(S.Args("keyboard"), C.OnEnter) << C.What;
    // A right click opens the menu, which takes the keys itself.
    K.Press(30, 10, 1000, BTN_RIGHT);
    K.Release(1010, BTN_RIGHT);
    EXPECT_EQ(S.Args("keyboard"), C.OnEnter) << C.What;
    K.Press(30, 10, 2000);
    K.Release(2010);
    // A second click must not repeat the request, so AfterClick still holds a single {2}.
    K.Press(30, 10, 3000);
    K.Release(3010);
    EXPECT_EQ(S.Args("keyboard"), C.AfterClick) << C.What;
    K.Events().PointerLeft();
    EXPECT_EQ(S.Args("keyboard"), C.AfterLeave) << C.What;
  }
}

TEST(WaylandLayerWindow, KeysReachTheFormWithTheModifiersHeld) {
  Clock K;
  K.Show({300, 200});
  IWaylandLayerEvents& E = K.Events();
  E.Key(KEY_F1, true);
  E.Key(KEY_F1, false);
  // A letter means what the layout says, which no keymap tells here.
  E.Key(KEY_A, true);
  E.Key(KEY_LEFTSHIFT, true);
  E.Key(KEY_LEFTALT, true);
  E.Key(KEY_F4, true);
  E.Key(KEY_LEFTALT, false);
  E.Key(KEY_ESC, true);
  // Keys held as the focus left are let go elsewhere.
  E.KeyboardLeft();
  E.Key(KEY_F2, true);
  // Shift and Alt show up only as modifiers of the keys after them. Alt is let go before Escape,
  // so that one has Shift alone; Shift is never released, and F2 comes without it only because
  // losing the focus cleared it.
  const std::vector<std::pair<Word, TShiftState>> Want = {
      {VK_F1, 0}, {VK_F4, ssShift | ssAlt}, {VK_ESCAPE, ssShift}, {VK_F1 + 1, 0}};
  EXPECT_EQ(K.Form->Keys, Want);
}

}  // namespace
