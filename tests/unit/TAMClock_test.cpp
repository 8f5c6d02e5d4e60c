#include "components/TAMClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "clock/AMClock1Design.h"
#include "forms/Exception.h"
#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "forms/TPanel.h"
#include "resources/ClockFaces.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TickPlatform.h"

using namespace std::chrono_literals;

namespace {

TLocalTime At(int Hour, int Minute, int Second, int MilliSecond = 0) {
  TLocalTime T;
  T.Hour = Hour;
  T.Minute = Minute;
  T.Second = Second;
  T.MilliSecond = MilliSecond;
  return T;
}

// Lets a test run one tick by hand, outside the timer.
class TTestClock : public TAMClock {
 public:
  using TAMClock::TAMClock;
  // Runs in the calling thread and is finished on return, so drawing tests need not wait for the
  // worker.
  void Tick() { ClockTick(nullptr); }
};

// A clock on a panel of a shown form, the local time under the test's control
// and every event written to a log.
class AMClockTest : public ::testing::Test {
 protected:
  AMClockTest() {
    SetNowFunction([this] { return Time; });
    Form->SetBorderStyle(bsNone);
    Panel1->SetParent(Form.get());
    Panel1->SetBounds(0, 0, 100, 100);
    Panel1->SetBevelOuter(bvNone);
    // Tests that look for clNavy later rely on this: it is what shows where the clock lets its
    // parent's colour through.
    Panel1->SetColor(clNavy);
    Clock->SetParent(Panel1);
    Form->Show();
  }
  // The clock goes first, while the time its ticks read is still there. The now function refers to
  // this fixture, so it must be taken back before the fixture is gone.
  ~AMClockTest() override {
    Clock.reset();
    ResetNowFunction();
  }

  // Each event leaves a letter, with its value where it has one: a tick into a new minute reads
  // "S0 M21 T". Step runs from inside OnTimer, after the T is written, which lets a test act in
  // the middle of a tick.
  void LogEvents() {
    Clock->OnSecond = [this](TObject*, Word S) { Log += "S" + std::to_string(S) + " "; };
    Clock->OnMinute = [this](TObject*, Word M) { Log += "M" + std::to_string(M) + " "; };
    Clock->OnHour = [this](TObject*, Word H) { Log += "H" + std::to_string(H) + " "; };
    Clock->OnTimer = [this](TObject*) {
      Log += "T";
      if (Step) Step();
    };
  }
  // One tick through the timer's worker and the UI thread's hand-off, at T.
  std::string TimerTick(TLocalTime T) {
    // The time is set before the hand-off is run, so that the tick reads it, and the log then
    // holds this one tick's events.
    Time = T;
    Log.clear();
    EXPECT_TRUE(Platform.RunHandOff()) << "no tick came";
    return Log;
  }
  // Counts from the start of the fixture, so tests compare it with an earlier reading, not with
  // zero.
  int Repaints() const { return Platform.HostOf(*Form)->Flushes; }
  // The clock's pixel at (X, Y), as the form shows it.
  TColor Pixel(int X, int Y) {
    TBitmap Screen(Form->Width(), Form->Height(), clNone);
    Form->Render(Screen, TRect{0, 0, Form->Width(), Form->Height()});
    // Left and Top count from the panel. No further offset is needed because the panel itself lies
    // at 0,0 of a form without a border.
    return Screen.Pixel(Clock->Left() + X, Clock->Top() + Y);
  }

  // The order of these members matters: the platform is there before the form and the clock are
  // made, Panel1 needs Form, and Time has its value before the now function can hand it out.
  TickPlatform Platform;
  TLocalTime Time = At(10, 20, 30);
  std::string Log;
  std::function<void()> Step;
  std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
  TPanel* Panel1 = new TPanel(Form.get());
  std::unique_ptr<TTestClock> Clock = std::make_unique<TTestClock>(nullptr, SystemTimerServices());
};

TEST_F(AMClockTest, ANewClockHasItsInitialValues) {
  EXPECT_EQ(Clock->BoundsRect(), TRect::Bounds(0, 0, 100, 100));
  EXPECT_TRUE(Clock->AutoCenter());
  EXPECT_EQ(Clock->Center().X(), 50);
  EXPECT_EQ(Clock->Center().Y(), 50);
  struct {
    const THand& Hand;
    int BackRadius;
    TColor Color;
    int Radius, Width;
  } Hands[] = {{Clock->SecondsHand(), 10, clRed, 48, 1},
               {Clock->MinutesHand(), 0, clBlack, 43, 2},
               {Clock->HoursHand(), 0, clBlack, 33, 2}};
  // The table holds references to the clock's own hands, so these checks read the live values, not
  // copies.
  for (const auto& H : Hands) {
    EXPECT_EQ(H.Hand.BackRadius(), H.BackRadius);
    EXPECT_EQ(H.Hand.Color(), H.Color);
    EXPECT_EQ(H.Hand.Radius(), H.Radius);
    EXPECT_EQ(H.Hand.Width(), H.Width);
  }
  EXPECT_FALSE(Clock->Interactive());
  EXPECT_TRUE(Clock->Transparent());
  EXPECT_EQ(Clock->TransparentColor(), clOlive);
  EXPECT_EQ(Clock->Interval(), 250);
  EXPECT_EQ(Clock->Priority(), tpNormal);
  EXPECT_TRUE(Clock->ParentColor());
  // The clock was given no colour; with ParentColor on it reports the panel's.
  EXPECT_EQ(Clock->Color(), clNavy);
  EXPECT_TRUE(Clock->Timer().Enabled());
  EXPECT_EQ(Clock->Timer().Interval(), 250);
  // The default face: olive corners, the colour that turns transparent.
  ASSERT_TRUE(Clock->Picture().HasBitmap());
  EXPECT_EQ(Clock->Picture().Width(), 100);
  EXPECT_EQ(Clock->Picture().Height(), 100);
  EXPECT_EQ(Clock->Picture().Bitmap()->Pixel(0, 99), clOlive);
}

struct TTickCase {
  const char* Name;
  // Whether Loaded() runs before the ticks. If not, LoadedAt goes unused and the first tick is
  // compared with 0:00:00.
  bool Loaded;
  TLocalTime LoadedAt;
  std::vector<TLocalTime> Ticks;
  // The events of each tick, ticks separated by "|".
  std::string Events;
};

void PrintTo(const TTickCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class AMClockTickTest : public AMClockTest, public ::testing::WithParamInterface<TTickCase> {};

// Loaded() takes the time at that moment as already reported, so the first tick raises only the
// fields that differ from it. Within a tick the order is second, minute, hour, then OnTimer, which
// comes even when nothing has changed.
TEST_P(AMClockTickTest, RaisesEachChangedFieldOnceThenOnTimer) {
  const TTickCase& Case = GetParam();
  Clock->SetInterval(1);
  LogEvents();
  if (Case.Loaded) {
    Time = Case.LoadedAt;
    Clock->Loaded();
  }
  std::string Events;
  for (const TLocalTime& T : Case.Ticks) Events += (Events.empty() ? "" : "|") + TimerTick(T);
  EXPECT_EQ(Events, Case.Events);
}

// Each field is compared by itself, for being different and not for being later. From 10:20:30 to
// 10:25:30 only the minute differs, which gives "M25 T"; back to 9:20:30 gives "H9 T". A stall
// raises one event with the new value, S33, and nothing for the seconds passed over. Without
// loading, 10:20:30 differs from zero in three fields and midnight in none.
INSTANTIATE_TEST_SUITE_P(
    Sequences, AMClockTickTest,
    ::testing::Values(
        TTickCase{"FirstTickAfterLoading",
                  true,
                  At(10, 20, 30, 100),
                  {At(10, 20, 30, 350), At(10, 20, 31)},
                  "T|S31 T"},
        TTickCase{"QuarterSecondTicks",
                  true,
                  At(10, 20, 29, 900),
                  {At(10, 20, 30), At(10, 20, 30, 250), At(10, 20, 30, 500), At(10, 20, 31)},
                  "S30 T|T|T|S31 T"},
        TTickCase{"MinuteBoundary",
                  true,
                  At(10, 20, 58),
                  {At(10, 20, 59), At(10, 21, 0)},
                  "S59 T|S0 M21 T"},
        TTickCase{"HourBoundary", true, At(10, 59, 59), {At(11, 0, 0)}, "S0 M0 H11 T"},
        TTickCase{"ThreeSecondStall", true, At(10, 20, 30), {At(10, 20, 33)}, "S33 T"},
        TTickCase{"ClockSetBackAnHour", true, At(10, 20, 30), {At(9, 20, 30)}, "H9 T"},
        TTickCase{"SecondSetBack", true, At(10, 20, 30), {At(10, 20, 29)}, "S29 T"},
        TTickCase{
            "JumpToTheSameSecondOfAnotherMinute", true, At(10, 20, 30), {At(10, 25, 30)}, "M25 T"},
        TTickCase{"NoStoredForm", false, {}, {At(10, 20, 30)}, "S30 M20 H10 T"},
        TTickCase{"NoStoredFormAtMidnight", false, {}, {At(0, 0, 0)}, "T"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AMClockTest, AHiddenClockKeepsTickingAndRaisingItsEvents) {
  Clock->SetInterval(1);
  LogEvents();
  Clock->Loaded();
  Clock->Hide();
  EXPECT_EQ(TimerTick(At(10, 20, 31)), "S31 T");
  EXPECT_EQ(TimerTick(At(10, 21, 0)), "S0 M21 T");
}

// After a tick the clock may tell its timer that the rest of the current second needs no more
// ticks. A handler for each tick rules that out, and so does a replaced clock, whose time need not
// run with the system's; IdleSecond is then -1.
TEST_F(AMClockTest, OnlyATickOnTheSystemClockWithoutPerTickHandlerMakesTheRestOfItsSecondIdle) {
  Clock->SetInterval(1);
  Clock->Loaded();
  struct Case {
    const char* Name;
    bool SystemClock;
    bool PerTickHandler;
    bool Idle;
  };
  const Case Cases[] = {{"system clock", true, false, true},
                        {"per-tick handler", true, true, false},
                        {"replaced clock", false, false, false},
                        {"system clock again", true, false, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The fixture has replaced the clock, so cases on the system's own time must first undo that.
    if (C.SystemClock) ResetNowFunction();
    Clock->OnTimer = C.PerTickHandler ? TNotifyEvent([](TObject*) {}) : nullptr;
    const std::int64_t Before = SystemSecond();
    ASSERT_TRUE(Platform.RunHandOff());
    const std::int64_t Idle = Clock->Timer().IdleSecond();
    if (C.Idle) {
      // The tick's own second, which lies between these two readings.
      EXPECT_GE(Idle, Before);
      EXPECT_LE(Idle, SystemSecond());
    } else {
      EXPECT_EQ(Idle, -1);
    }
    // Puts the test's time back for the next case; the "replaced clock" case depends on it.
    SetNowFunction([this] { return Time; });
  }
}

TEST_F(AMClockTest, ADisabledClockRaisesNothingUntilEnabledAgain) {
  Clock->SetInterval(1);
  LogEvents();
  Clock->Loaded();
  // Disabled inside a tick, so that no other tick is on its way.
  Step = [this] { Clock->SetEnabled(false); };
  EXPECT_EQ(TimerTick(At(10, 20, 31)), "S31 T");
  // Otherwise the first tick after enabling would switch the clock off again.
  Step = nullptr;
  EXPECT_FALSE(Clock->Timer().Enabled());
  Time = At(10, 21, 5);
  // With an interval of 1 ms, a clock still running would have ticked many times in this span.
  EXPECT_TRUE(Platform.QuietFor(300ms));
  Clock->SetEnabled(true);
  EXPECT_TRUE(Clock->Timer().Enabled());
  // The comparison is with the last tick before the pause, 10:20:31, so the minute missed
  // meanwhile is made up for here. The 10:21:05 that passed while disabled is never reported.
  EXPECT_EQ(TimerTick(At(10, 21, 6)), "S6 M21 T");
}

TEST_F(AMClockTest, AnErrorInOnSecondStopsTheClockForGood) {
  Clock->SetInterval(1);
  LogEvents();
  Clock->Loaded();
  Clock->OnSecond = [](TObject*, Word) { throw Exception("Unable to write to /x/Zorbula.ini"); };
  Time = At(10, 20, 31);
  ASSERT_TRUE(Platform.RunHandOff());
  ASSERT_TRUE(Eventually([this] { return Clock->Timer().Worker().Finished(); }));
  Log.clear();
  Time = At(10, 21, 0);
  EXPECT_TRUE(Platform.QuietFor(300ms));
  Application->HandOffs().ProcessHandOffs();
  EXPECT_EQ(Log, "");
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
}

// The setters go into one table as functions of int, colours cast to fit. Each is called with the
// value the hand already has, which must cost no repaint, and then with another one, which must
// cost exactly one.
TEST_F(AMClockTest, HandSettersRepaintOnlyOnAChange) {
  THand& Hand = Clock->HoursHand();
  struct {
    const char* Name;
    std::function<void(int)> Set;
    int Current, Other;
  } Setters[] = {
      {"BackRadius", [&](int V) { Hand.SetBackRadius(V); }, Hand.BackRadius(), 5},
      {"Color", [&](int V) { Hand.SetColor(static_cast<TColor>(V)); },
       static_cast<int>(Hand.Color()), static_cast<int>(clRed)},
      {"Radius", [&](int V) { Hand.SetRadius(V); }, Hand.Radius(), 20},
      {"Width", [&](int V) { Hand.SetWidth(V); }, Hand.Width(), 3},
  };
  for (const auto& S : Setters) {
    SCOPED_TRACE(S.Name);
    const int Before = Repaints();
    S.Set(S.Current);
    EXPECT_EQ(Repaints(), Before);
    S.Set(S.Other);
    EXPECT_EQ(Repaints(), Before + 1);
  }
}

// Unlike the hands' setters, the centre's take effect even when the value stays the same: 50 is
// written over 50. The first write also switches AutoCenter off, so the test asks only for some
// repaint there, and for exactly one at the second.
TEST_F(AMClockTest, WritingTheCentreAlwaysRepaintsAndEndsAutoCentring) {
  int Before = Repaints();
  Clock->Center().SetX(50);
  EXPECT_FALSE(Clock->AutoCenter());
  EXPECT_GT(Repaints(), Before);
  Before = Repaints();
  Clock->Center().SetY(50);
  EXPECT_EQ(Repaints(), Before + 1);
  EXPECT_EQ(Clock->Center().X(), 50);
  EXPECT_EQ(Clock->Center().Y(), 50);
  // Switching AutoCenter back on centres for the current size.
  Clock->SetWidth(60);
  Clock->SetAutoCenter(true);
  EXPECT_TRUE(Clock->AutoCenter());
  // Half of the new width of 60, in place of the 50 written before.
  EXPECT_EQ(Clock->Center().X(), 30);
}

TEST_F(AMClockTest, AssigningAPictureSizesTheClockToItAndCentresIt) {
  TPicture Face;
  Face.Assign(MakeClockFace(clBlack));
  Clock->SetPicture(Face);
  EXPECT_EQ(Clock->BoundsRect(), TRect::Bounds(0, 0, 47, 47));
  // Half of 47, rounded down.
  EXPECT_EQ(Clock->Center().X(), 23);
  EXPECT_EQ(Clock->Center().Y(), 23);
  EXPECT_TRUE(Clock->AutoCenter());
  EXPECT_TRUE(Clock->Transparent());
}

TEST_F(AMClockTest, AFaceWithoutABitmapIsNeverDrawnTransparent) {
  Clock->SetPicture(TPicture{});
  EXPECT_FALSE(Clock->Transparent());
  // Taken from the face that was in place: the default face's olive corner.
  EXPECT_EQ(Clock->TransparentColor(), clOlive);
  EXPECT_EQ(Clock->BoundsRect(), TRect::Bounds(0, 0, 0, 0));
  // The transparent colour can still switch it on; the setter cannot.
  Clock->SetTransparent(true);
  EXPECT_FALSE(Clock->Transparent());
  // Setting a transparent colour switches Transparent on by itself, with or without a bitmap,
  // whereas SetTransparent(true) has no effect while there is none.
  Clock->SetTransparentColor(clGray);
  EXPECT_TRUE(Clock->Transparent());
  // The empty face has shrunk the clock to nothing, so it needs a size again before a pixel can be
  // looked at.
  Clock->SetBounds(0, 0, 20, 20);
  EXPECT_EQ(Pixel(5, 5), clNavy);
}

TEST_F(AMClockTest, TransparentTakesItsColourFromTheFacesBottomLeftPixel) {
  TPicture Face;
  Face.Assign(MakeClockFace(clBlack));
  Clock->SetPicture(Face);
  Clock->SetTransparentColor(clRed);
  // SetTransparent reads the colour from the face again even when switching off, which overwrites
  // the red set just before. A colour of one's own must therefore be set after it, not before.
  Clock->SetTransparent(false);
  EXPECT_EQ(Clock->TransparentColor(), clGray);
  Clock->SetTransparentColor(clRed);
  EXPECT_TRUE(Clock->Transparent());
  Clock->SetTransparent(false);
  Clock->SetTransparent(true);
  EXPECT_EQ(Clock->TransparentColor(), clGray);
}

TEST_F(AMClockTest, TheFacesTransparentColourShowsTheParentsColour) {
  LoadAMClock1Design(*Clock);
  // A grey pixel of the face away from the hands, and the 12 o'clock mark.
  EXPECT_EQ(Pixel(10, 30), clNavy);
  EXPECT_EQ(Pixel(23, 1), clBlack);
  // Nothing is called on the clock itself here: the parent's new colour has to come through on its
  // own.
  Panel1->SetColor(clMaroon);
  EXPECT_EQ(Pixel(10, 30), clMaroon);
  Clock->SetTransparent(false);
  EXPECT_EQ(Pixel(10, 30), clGray);
}

TEST_F(AMClockTest, BeyondASmallerFaceTheClockShowsItsColour) {
  LoadAMClock1Design(*Clock);
  for (const bool Transparent : {true, false}) {
    SCOPED_TRACE(Transparent);
    Clock->SetTransparent(Transparent);
    Clock->SetBounds(0, 0, 47, 47);
    EXPECT_EQ(Pixel(23, 1), clBlack);  // the face's 12 o'clock mark
    // The face stays 47 by 47 at the top left, leaving a strip of 13 pixels at the right and 5 at
    // the bottom. The three points lie in the right strip, in the bottom one and in the corner
    // where they meet.
    Clock->SetBounds(0, 0, 60, 52);
    EXPECT_EQ(Pixel(23, 1), clBlack);
    for (const auto& [X, Y] : {std::pair{50, 10}, std::pair{10, 50}, std::pair{59, 51}})
      EXPECT_EQ(Pixel(X, Y), clNavy) << X << "," << Y;
  }
}

TEST_F(AMClockTest, APressMovesTheCentreOnlyWhenInteractive) {
  int Presses = 0, DoubleClicks = 0;
  Clock->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++Presses; };
  Clock->OnDBlClick = [&](TObject*) { ++DoubleClicks; };
  Clock->MouseDown(mbLeft, 0, 10, 12);
  EXPECT_EQ(Clock->Center().X(), 50);
  Clock->SetInteractive(true);
  Clock->MouseDown(mbRight, 0, 10, 12);
  EXPECT_EQ(Clock->Center().X(), 50);
  // A double click comes as a press with ssDouble: it moves the centre like a plain left press and
  // raises OnDBlClick besides OnMouseDown.
  Clock->MouseDown(mbLeft, ssDouble, 10, 12);
  EXPECT_EQ(Clock->Center().X(), 10);
  EXPECT_EQ(Clock->Center().Y(), 12);
  EXPECT_FALSE(Clock->AutoCenter());
  // The handler is called for each press, also for the two that leave the centre where it was.
  EXPECT_EQ(Presses, 3);
  EXPECT_EQ(DoubleClicks, 1);
}

// The centre is at (23, 23). A hand is seen above it, and none towards three or six o'clock,
// although the fixture's time is 10:20:30: the hands take up a time only with a tick.
TEST_F(AMClockTest, BeforeTheFirstTickAllHandsPointAtTwelve) {
  LoadAMClock1Design(*Clock);
  EXPECT_EQ(Pixel(23, 5), clBlack);
  EXPECT_EQ(Pixel(34, 23), clNavy);
  EXPECT_EQ(Pixel(23, 34), clNavy);
}

// Indexes the Hands array of the tip test, so the two must keep the same order.
enum THandIndex { Hours, Minutes, Seconds };

struct TTipCase {
  const char* Name;
  TLocalTime Time;
  THandIndex Hand;
  TPoint Tip;
  // The pixel next to the tip, on the way back to the centre.
  TPoint Inside;
};

void PrintTo(const TTipCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class AMClockTipTest : public AMClockTest, public ::testing::WithParamInterface<TTipCase> {};

// Each hand is drawn alone and one pixel wide, so that its end shows: the
// line reaches the pixel before the tip, and the tip itself stays unpainted.
TEST_P(AMClockTipTest, TheHandEndsAtTheWorkedTip) {
  const TTipCase& Case = GetParam();
  LoadAMClock1Design(*Clock);
  THand* Hands[] = {&Clock->HoursHand(), &Clock->MinutesHand(), &Clock->SecondsHand()};
  // A hand of radius 0 has no length, which takes the other two out of the picture.
  for (THand* H : Hands)
    if (H != Hands[Case.Hand]) H->SetRadius(0);
  Hands[Case.Hand]->SetWidth(1);
  // Yellow occurs neither in the face nor in the panel, so a yellow pixel can only belong to this
  // hand.
  Hands[Case.Hand]->SetColor(clYellow);
  Time = Case.Time;
  Clock->Tick();
  EXPECT_EQ(Pixel(Case.Inside.X, Case.Inside.Y), clYellow);
  EXPECT_NE(Pixel(Case.Tip.X, Case.Tip.Y), clYellow);
}

// From the centre (23, 23) the hands reach 12, 17 and 19 pixels for hours, minutes and seconds.
// The hour hand moves on with the minutes but not the seconds: at 7:45:45 it stands at 7.75 x 30 =
// 232.5 degrees, and 12 times its sine is -9.52. The minute hand does not creep with the seconds
// either, and points exactly at nine then. Hours from 12 on go round again, so 15 is drawn as 3.
INSTANTIATE_TEST_SUITE_P(
    AMClock1, AMClockTipTest,
    ::testing::Values(TTipCase{"Midnight_Hours", At(0, 0, 0), Hours, {23, 11}, {23, 12}},
                      TTipCase{"Midnight_Minutes", At(0, 0, 0), Minutes, {23, 6}, {23, 7}},
                      TTipCase{"Midnight_Seconds", At(0, 0, 0), Seconds, {23, 4}, {23, 5}},
                      TTipCase{"Three_Hours", At(3, 0, 0), Hours, {35, 23}, {34, 23}},
                      TTipCase{"Six_Hours", At(6, 0, 0), Hours, {23, 35}, {23, 34}},
                      TTipCase{"Nine_Hours", At(9, 0, 0), Hours, {11, 23}, {12, 23}},
                      TTipCase{"Fifteen_Hours", At(15, 0, 0), Hours, {35, 23}, {34, 23}},
                      TTipCase{"QuarterToEight_Minutes", At(7, 45, 45), Minutes, {6, 23}, {7, 23}},
                      TTipCase{"QuarterToEight_Seconds", At(7, 45, 45), Seconds, {4, 23}, {5, 23}},
                      // Not axis-aligned: (-9.52, 7.31) from the centre rounds to (-10, 7).
                      TTipCase{"QuarterToEight_Hours", At(7, 45, 45), Hours, {13, 30}, {14, 29}},
                      // 17 x sin lies a hair above 8.5 in extended precision (exactly
                      // 8.5 in double, which would round to 8): the tip is (38, 32).
                      TTipCase{"TwentyPast_Minutes", At(10, 20, 0), Minutes, {38, 32}, {37, 31}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AMClockTest, HandsKeepTheirWidthAndDrawHoursThenMinutesThenSeconds) {
  LoadAMClock1Design(*Clock);
  Clock->HoursHand().SetColor(clRed);
  Clock->MinutesHand().SetColor(clLime);
  Clock->SecondsHand().SetColor(clBlue);
  Time = At(0, 0, 0);
  Clock->Tick();
  // All three point up: the seconds hand lies on top, one pixel wide; the
  // minute hand shows beside it, two pixels wide.
  EXPECT_EQ(Pixel(23, 10), clBlue);
  // The minute hand's two pixels are columns 23 and 24; the seconds hand covers the first, so lime
  // is left in the second and column 25 is free.
  EXPECT_EQ(Pixel(24, 10), clLime);
  EXPECT_EQ(Pixel(25, 10), clNavy);
  // A tail behind the centre when BackRadius is set.
  EXPECT_EQ(Pixel(23, 27), clNavy);
  // No tick follows: the setter redraws the hand at the time last shown. The tail runs from 23
  // towards 28, which makes row 27 its last painted pixel.
  Clock->SecondsHand().SetBackRadius(5);
  EXPECT_EQ(Pixel(23, 27), clBlue);
}

// The face beneath the hands is kept between ticks: every change of what it
// is drawn from shows, and a hand that moves on leaves nothing behind.
TEST_F(AMClockTest, TheFaceFollowsWhatItIsDrawnFromAndKeepsNoHand) {
  LoadAMClock1Design(*Clock);
  Time = At(6, 30, 0);
  Clock->Tick();
  EXPECT_EQ(Pixel(23, 1), clBlack);  // the 12 o'clock mark
  EXPECT_NE(Pixel(23, 10), clNavy);  // the seconds hand, pointing up
  // The seconds hand turns from twelve to three o'clock, and the column above the centre must show
  // the bare face again.
  Time = At(6, 30, 15);
  Clock->Tick();
  EXPECT_EQ(Pixel(23, 10), clNavy);

  TPicture Lime;
  Lime.Assign(MakeClockFace(clLime));
  // The changes from here on come without a tick, so each must by itself make the kept face be
  // drawn anew.
  Clock->SetPicture(Lime);
  EXPECT_EQ(Pixel(23, 1), clLime);
  Panel1->SetColor(clMaroon);
  EXPECT_EQ(Pixel(10, 30), clMaroon);
  // The transparent colour moves from grey to lime: the mark now lets the panel through, and the
  // grey that was clear before is painted.
  Clock->SetTransparentColor(clLime);
  EXPECT_EQ(Pixel(23, 1), clMaroon);
  EXPECT_EQ(Pixel(10, 30), clGray);
  Clock->SetTransparent(false);
  EXPECT_EQ(Pixel(23, 1), clLime);
}

TEST_F(AMClockTest, ATickRedrawsOnlyWhereAMovingHandWasAndIsNow) {
  LoadAMClock1Design(*Clock);
  // Wide hands with tails, so that a box that left out the pen's width or
  // the tail would leave pixels behind.
  Clock->SecondsHand().SetWidth(5);
  Clock->SecondsHand().SetBackRadius(10);
  Clock->HoursHand().SetWidth(4);
  const TRect Whole{0, 0, Form->Width(), Form->Height()};
  // The window as the host shows it, rendered only where it was marked.
  FakeWindowHost& Host = *Platform.HostOf(*Form);
  Time = At(7, 45, 45);
  Clock->Tick();
  Host.Buffer.Render(Form->Width(), Form->Height(), false);
  const TBitmap& Screen = Host.Buffer.Pixels();
  TLocalTime Prev = Time;
  // Second by second, a minute and an hour that change, and jumps.
  for (const TLocalTime& T :
       {At(7, 45, 46), At(7, 45, 59), At(7, 46, 0), At(7, 46, 14), At(7, 46, 15), At(7, 59, 59),
        At(8, 0, 0), At(8, 0, 1), At(15, 30, 30), At(3, 0, 0)}) {
    Time = T;
    Clock->Tick();
    const TRect Dirty = Host.Buffer.Dirty();
    Host.Send();
    TBitmap Full(Form->Width(), Form->Height(), clNone);
    Form->Render(Full, Whole);
    for (int Y = 0; Y < Form->Height(); ++Y) {
      for (int X = 0; X < Form->Width(); ++X) {
        ASSERT_EQ(Screen.Pixel(X, Y), Full.Pixel(X, Y))
            << "at " << X << "," << Y << " after " << T.Hour << ":" << T.Minute << ":" << T.Second;
      }
    }
    // A step of the second hand alone: its two places, not the whole face.
    if (T.Hour == Prev.Hour && T.Minute == Prev.Minute && T.Second == Prev.Second + 1) {
      EXPECT_LT(Dirty.Width() * Dirty.Height(), Clock->Width() * Clock->Height() / 2);
    }
    Prev = T;
  }
}

// The first tick has already drawn the hands at 7:45:45, so half a second later there is nothing
// to move. The step to the next second then costs a single flush, not one for each place of the
// hand.
TEST_F(AMClockTest, ATickInTheSameSecondLeavesTheScreenAlone) {
  LoadAMClock1Design(*Clock);
  Time = At(7, 45, 45);
  Clock->Tick();
  const int Before = Repaints();
  Time = At(7, 45, 45, 500);
  Clock->Tick();
  EXPECT_EQ(Repaints(), Before);
  Time = At(7, 45, 46);
  Clock->Tick();
  EXPECT_EQ(Repaints(), Before + 1);
}

}  // namespace
