#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "platform/os/PosixTextFileStorage.h"
#include "resources/GlyphStyle.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class Layouts : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("layout");
    Application->SetExeName((Folder / "zorbula").string());
  }
  void TearDown() override {
    delete Form1;
    ResetNowFunction();
    Application->SetScale(1);
    fs::remove_all(Folder);
  }
  void Start(const std::string& Ini) {
    delete Form1;
    std::ofstream(Folder / "Zorbula.ini") << Ini;
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
  }
  std::string Stored(const char* Key) { return Form1->inifile->ReadString("Clock", Key, "<none>"); }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
};

// What a layout leaves on screen, as the table of results has it.
struct TLook {
  int Width, Height;
  bool Panel1Shown;
  int Panel1Width;
  TRect Panel3;  // left, top, width, height
  bool Panel3Shown;
  TPanelBevel Panel3Inner;
  int Panel4Top;
  int BevelTop, BevelHeight, Panel2Top;
  bool FaceShown;
};

void ExpectLook(const TLook& L) {
  EXPECT_EQ(Form1->Width(), L.Width);
  EXPECT_EQ(Form1->Height(), L.Height);
  EXPECT_EQ(Form1->Panel1->Visible(), L.Panel1Shown);
  EXPECT_EQ(Form1->Panel1->Width(), L.Panel1Width);
  EXPECT_EQ(Form1->Panel3->BoundsRect(), L.Panel3);
  EXPECT_EQ(Form1->Panel3->Visible(), L.Panel3Shown);
  EXPECT_EQ(Form1->Panel3->BevelInner(), L.Panel3Inner);
  EXPECT_EQ(Form1->Panel4->Top(), L.Panel4Top);
  for (TBevel* B : {Form1->Bevel1, Form1->Bevel2}) {
    EXPECT_EQ(B->Top(), L.BevelTop);
    EXPECT_EQ(B->Height(), L.BevelHeight);
  }
  EXPECT_EQ(Form1->Panel2->Top(), L.Panel2Top);
  EXPECT_EQ(Form1->AMClock1->Visible(), L.FaceShown);
  EXPECT_EQ(Form1->Analoguhr1->Checked(), L.FaceShown);
  for (TImage* C : {Form1->Image1, Form1->Image6, Form1->Image7, Form1->Image8})
    EXPECT_EQ(C->Visible(), !L.FaceShown);
  for (TImage* C : {Form1->Image10, Form1->Image15, Form1->Image16}) EXPECT_TRUE(C->Visible());
}

TEST_F(Layouts, EachLayoutGivesItsGeometryFromTheMenuAndAtStart) {
  struct Case {
    const char* Name;
    const char* Style;  // stored layout at start
    bool Analog;
    TMenuItem* TForm1::*Item;
    TLook Look;
  };
  const Case Cases[] = {
      {"Standard",
       "Standard",
       false,
       &TForm1::Standard1,
       {154, 69, true, 123, TRect::Bounds(20, 38, 56, 17), true, bvNone, 34, 6, 40, 46, false}},
      {"Standard with face",
       "Standard",
       true,
       &TForm1::Standard1,
       {154, 69, true, 123, TRect::Bounds(85, 8, 56, 17), true, bvNone, 30, 6, 40, 46, true}},
      {"Mini",
       "Mini",
       false,
       &TForm1::Mini1,
       {85, 32, false, 123, TRect::Bounds(20, 3, 56, 19), true, bvLowered, 34, 3, 10, 12, false}},
      // The face was on before any layout: the small panel stays where the
      // toggle put it, outside the 52-pixel display.
      {"Mini with face",
       "Mini",
       true,
       &TForm1::Mini1,
       {82, 69, true, 52, TRect::Bounds(85, 11, 56, 17), true, bvNone, 30, 6, 40, 46, true}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Start(std::string("[Clock]\nUhrposX=100\nUhrposY=50\nStyle=") + C.Style +
          "\nAnalog=" + (C.Analog ? "1" : "0") + "\n");
    ExpectLook(C.Look);
    EXPECT_TRUE((Form1->*C.Item)->Checked());
    EXPECT_EQ(Form1->Left(), 100);
    EXPECT_EQ(Form1->Top(), 50);
    EXPECT_EQ(Stored("Style"), C.Style);
    EXPECT_EQ(Stored("Analog"), C.Analog ? "1" : "0");

    // The same layout chosen from the menu on a window dragged away and
    // switched to the other layout puts everything back.
    (Form1->*(C.Item == &TForm1::Mini1 ? &TForm1::Standard1 : &TForm1::Mini1))->Click();
    Form1->SetBounds(300, 300, Form1->Width(), Form1->Height());
    (Form1->*C.Item)->Click();
    if (C.Item == &TForm1::Standard1 || !C.Analog) ExpectLook(C.Look);
    EXPECT_EQ(Form1->Left(), 100);
    EXPECT_EQ(Form1->Top(), 50);
    EXPECT_EQ(Stored("Style"), C.Style);
  }
}

TEST_F(Layouts, TheFaceSwitchedOnInMiniShowsOnlyTheFace) {
  Start("[Clock]\nStyle=Mini\nUhrposX=10\nUhrposY=20\n");
  Form1->SetBounds(400, 400, Form1->Width(), Form1->Height());
  Form1->Analoguhr1->Click();
  ExpectLook(
      {82, 69, true, 52, TRect::Bounds(20, 3, 56, 19), false, bvLowered, 30, 6, 40, 46, true});
  // The toggle in Mini re-runs the layout, and so goes back to the stored place.
  EXPECT_EQ(Form1->Left(), 10);
  EXPECT_EQ(Form1->Top(), 20);
  EXPECT_EQ(Stored("Analog"), "1");
  EXPECT_EQ(Stored("Style"), "Mini");

  Form1->Analoguhr1->Click();
  ExpectLook(
      {85, 32, false, 52, TRect::Bounds(20, 3, 56, 19), true, bvLowered, 34, 3, 10, 12, false});
  EXPECT_EQ(Stored("Analog"), "0");
}

TEST_F(Layouts, TheFaceToggledInStandardMovesTheSmallPanelAndBack) {
  Start("");
  Form1->Analoguhr1->Click();
  // A toggle during the run puts the small panel at top 11; the layout itself at 8.
  EXPECT_EQ(Form1->Panel3->BoundsRect(), TRect::Bounds(85, 11, 56, 17));
  EXPECT_EQ(Form1->Panel4->Top(), 30);
  EXPECT_EQ(Stored("Analog"), "1");
  Form1->Analoguhr1->Click();
  ExpectLook(
      {154, 69, true, 123, TRect::Bounds(20, 38, 56, 17), true, bvNone, 34, 6, 40, 46, false});
  EXPECT_EQ(Stored("Analog"), "0");
  EXPECT_EQ(Stored("Style"), "Standard");
}

TEST_F(Layouts, WithNoStoredPlaceTheDefaultUsesTheSizeBeforeTheLayout) {
  Start("[Clock]\nStyle=Mini\n");
  EXPECT_EQ(Form1->Left(), 1024 - 154);  // start-up placed the designed window
  std::ofstream(Folder / "Zorbula.ini") << "";
  Form1->Standard1Click(nullptr);
  EXPECT_EQ(Form1->Left(), 1024 - 85);
  EXPECT_EQ(Form1->Width(), 154);
  Form1->Mini1Click(nullptr);
  EXPECT_EQ(Form1->Left(), 1024 - 154);
}

TEST_F(Layouts, AStoredPlaceOffTheScreenIsPulledBack) {
  Start("[Clock]\nStyle=Mini\nUhrposX=5000\nUhrposY=-100\n");
  // The check uses the size the window had before the layout.
  EXPECT_EQ(Form1->Left(), 1024 - 154);
  EXPECT_EQ(Form1->Top(), 0);
  EXPECT_EQ(Form1->Width(), 85);
}

TEST_F(Layouts, StayOnTopSwitchesAndStoresTheChoice) {
  Start("");
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  Host.Calls.clear();
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsNormal);
  EXPECT_FALSE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Stored("Status"), "Back");
  EXPECT_EQ(Host.Calls, std::vector<std::string>{"UpdateStyle"});

  // Off: the layouts leave the window a normal one.
  Form1->Mini1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsNormal);

  Host.Calls.clear();
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  EXPECT_TRUE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Stored("Status"), "Top");
  EXPECT_EQ(Host.Calls, (std::vector<std::string>{"UpdateStyle", "BringToTop"}));

  // On: every layout re-asserts it through normal, on top and a raise.
  Host.Calls.clear();
  Form1->Standard1->Click();
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "UpdateStyle"), 2);
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "BringToTop"), 1);
}

TEST_F(Layouts, ABackEndThatCannotKeepTheClockAboveStillStoresTheChoice) {
  Platform.HostCapabilities.StayOnTop = false;
  Start("");
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  Host.Calls.clear();
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsNormal);
  EXPECT_FALSE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Stored("Status"), "Back");
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  EXPECT_TRUE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Stored("Status"), "Top");
  // Raised when the command asks, never told to stay above.
  EXPECT_EQ(Host.Calls, std::vector<std::string>{"BringToTop"});
}

TEST_F(Layouts, TopsetFollowsTheStoredChoiceInAnyCase) {
  struct Case {
    const char* Status;
    TFormStyle After;
  };
  const Case Cases[] = {{"top", fsStayOnTop},
                        {"TOP", fsStayOnTop},
                        {"Back", fsNormal},
                        {"", fsNormal},
                        {"<missing>", fsStayOnTop}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Status);
    Start("");
    Form1->SetFormStyle(fsNormal);
    const std::string Status = C.Status;
    std::ofstream(Folder / "Zorbula.ini")
        << (Status == "<missing>" ? "" : "[Clock]\nStatus=" + Status + "\n");
    Form1->topset();
    EXPECT_EQ(Form1->FormStyle(), C.After);
  }
}

}  // namespace

namespace {

class Taskbar : public Layouts {
 protected:
  // A panel whose clock area has the classes the layout looks for.
  TWindowHandle MakePanel(int Width, int Height) {
    FakeWindowSystem& W = Platform.Windows;
    const TWindowHandle Tray = W.AddWindow("Shell_TrayWnd", "");
    const TWindowHandle Notify = W.AddWindow("TrayNotifyWnd", "", Tray);
    const TWindowHandle Clock = W.AddWindow("TrayClockWClass", "12:00", Notify);
    Resize(Clock, Width, Height);
    return Clock;
  }
  void Resize(TWindowHandle Area, int Width, int Height) {
    Platform.Windows.Windows[Area].Width = Width;
    Platform.Windows.Windows[Area].Height = Height;
  }
  bool SecondsShown() {
    const bool Shown = Form1->Image10->Visible();
    EXPECT_EQ(Form1->Image15->Visible(), Shown);
    EXPECT_EQ(Form1->Image16->Visible(), Shown);
    return Shown;
  }
  void ExpectSize(int Width, int Height) {
    EXPECT_EQ(Form1->Width(), Width);
    EXPECT_EQ(Form1->Height(), Height);
    EXPECT_EQ(Form1->Panel3->BoundsRect(), TRect::Bounds(0, 0, Width, Height));
  }
};

TEST_F(Taskbar, EntersThePanelsClockAreaAndTheWatchdogFollowsItsWidth) {
  const TWindowHandle Area = MakePanel(60, 22);
  Start("[Clock]\nUhrposX=100\nUhrposY=50\nAnalog=1\n");
  std::string StyleOnTheWay;
  Platform.Windows.OnFindChild = [&] { StyleOnTheWay = Stored("Style"); };
  Form1->Taskleiste1->Click();
  EXPECT_EQ(StyleOnTheWay, "Mini");
  EXPECT_EQ(Stored("Style"), "Taskbar");
  EXPECT_EQ(Stored("Analog"), "0");
  EXPECT_EQ(Stored("UhrposX"), "100");
  EXPECT_EQ(Stored("UhrposY"), "50");
  EXPECT_EQ(Form1->trayclock(), Area);
  EXPECT_EQ(Form1->ParentWindow(), Area);
  EXPECT_EQ(Form1->Left(), 0);
  EXPECT_EQ(Form1->Top(), 0);
  ExpectSize(60, 22);
  EXPECT_TRUE(SecondsShown());
  EXPECT_EQ(Form1->BorderStyle(), bsNone);
  EXPECT_EQ(Form1->FormStyle(), fsNormal);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  EXPECT_FALSE(Form1->Mini1->Checked());
  EXPECT_FALSE(Form1->Analoguhr1->Enabled());
  EXPECT_FALSE(Form1->AMClock1->Visible());
  EXPECT_TRUE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Visible());
  // Stay-on-top is not asserted inside the panel.
  Form1->topset();
  EXPECT_EQ(Form1->FormStyle(), fsNormal);

  struct Step {
    int AreaWidth, AreaHeight;
    int Width, Height;
    bool Seconds;
  };
  const Step Steps[] = {
      {45, 22, 45, 21, false},                          // narrower: one pixel less high, no seconds
      {50, 22, 50, 21, false},                          // seconds need more than 50
      {51, 22, 51, 21, true},  {51, 30, 51, 21, true},  // the height alone is not followed
      {60, 22, 60, 21, true},
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(::testing::Message() << S.AreaWidth << "x" << S.AreaHeight);
    Resize(Area, S.AreaWidth, S.AreaHeight);
    Platform.FireTimers();
    ExpectSize(S.Width, S.Height);
    EXPECT_EQ(SecondsShown(), S.Seconds);
    EXPECT_TRUE(Form1->Image13->Visible());
  }

  // Standard leaves the panel for the place stored on the way in.
  Form1->Standard1->Click();
  EXPECT_EQ(Form1->ParentWindow(), 0u);
  EXPECT_FALSE(Form1->Timer1->Enabled());
  EXPECT_TRUE(Form1->Analoguhr1->Enabled());
  EXPECT_EQ(Form1->BorderStyle(), bsDialog);
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->Top(), 50);
  EXPECT_EQ(Form1->Width(), 154);
  EXPECT_EQ(Form1->Panel3->BoundsRect(), TRect::Bounds(20, 38, 56, 17));
  EXPECT_TRUE(SecondsShown());
}

TEST_F(Taskbar, ANarrowSquareShowsHoursAboveMinutes) {
  const TWindowHandle Area = MakePanel(60, 22);
  Start("[Clock]\nStyle=Taskbar\n");
  ASSERT_TRUE(Form1->Taskleiste1->Checked());
  Resize(Area, 22, 22);
  Platform.FireTimers();
  ExpectSize(22, 21);
  EXPECT_FALSE(SecondsShown());
  EXPECT_FALSE(Form1->Image9->Visible());
  EXPECT_EQ(Form1->Image11->BoundsRect(), TRect::Bounds(5, 1, 5, 9));
  EXPECT_EQ(Form1->Image12->BoundsRect(), TRect::Bounds(11, 1, 5, 9));
  EXPECT_EQ(Form1->Image13->BoundsRect(), TRect::Bounds(5, 11, 5, 9));
  EXPECT_EQ(Form1->Image14->BoundsRect(), TRect::Bounds(11, 11, 5, 9));
  // Wide enough again: "hh:mm" in a row.
  Resize(Area, 40, 22);
  Platform.FireTimers();
  EXPECT_TRUE(Form1->Image9->Visible());
  EXPECT_EQ(Form1->Image13->BoundsRect(), TRect::Bounds(22, 5, 5, 9));
  EXPECT_FALSE(SecondsShown());
}

TEST_F(Taskbar, ATrayTakesTheClockInAndLettingItGoLeavesAFreeWindow) {
  Platform.TrayPresent = true;
  Start("[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n");
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "DockInTray"), 1);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  ExpectSize(56, 22);
  EXPECT_TRUE(SecondsShown());
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());

  // The tray puts the window into a window of its own and sizes it to the
  // slot it decides on, which may be smaller than that window (wmsystemtray:
  // a 24 x 24 slot in a 64 x 64 window). The clock lays out for its own
  // window, whatever size the tray's window has, and follows every change.
  const TWindowHandle Socket = Platform.Windows.AddWindow("socket", "");
  Resize(Socket, 64, 64);
  const TWindowHandle Own = Form1->Handle();
  Platform.Windows.Windows[Own] = {};
  Form1->HandleDocked(Socket);
  EXPECT_EQ(Form1->trayclock(), Socket);
  struct Slot {
    int Width, Height;
    int LaidOutWidth, LaidOutHeight;
    bool Seconds;
  };
  const Slot Slots[] = {
      {24, 24, 24, 24, false},                             // a square: hours above minutes
      {56, 22, 56, 22, true},  {1807, 22, 903, 11, true},  // twice the size
      {56, 30, 56, 30, true},                              // the height alone is followed as well
      {0, 0, 56, 30, true},  // a window being made anew has no size yet
  };
  for (const Slot& S : Slots) {
    SCOPED_TRACE(::testing::Message() << S.Width << "x" << S.Height);
    Resize(Own, S.Width, S.Height);
    Platform.FireTimers();
    ExpectSize(S.LaidOutWidth, S.LaidOutHeight);
    EXPECT_EQ(SecondsShown(), S.Seconds);
  }

  // Alt+F4 in the docked clock is no command of the clock's.
  EXPECT_FALSE(Form1->HandleKeyDown(VK_F4, ssAlt));
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(Form1->ParentWindow(), Socket);

  // A close request from the tray only lets the clock go: it comes back as a
  // free Mini window at its place and still wants the tray.
  Form1->HandleCloseRequest();
  EXPECT_FALSE(Application->Terminated());
  EXPECT_NE(Form1->inifile, nullptr);
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1->ParentWindow(), 0u);
  EXPECT_EQ(Form1->Width(), 85);
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->Top(), 50);
  EXPECT_EQ(Stored("Style"), "Taskbar");
  EXPECT_FALSE(Form1->Timer1->Enabled());

  // A new tray takes it in again.
  Form1->HandleTrayAppeared();
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "DockInTray"), 2);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  // What the clock asks of a tray never follows from a slot it was given:
  // a tray that keeps the aspect would answer a wider request with a wider
  // slot, without end.
  EXPECT_EQ(Host.Asked, std::vector<TRect>(2, TRect::Bounds(0, 0, 56, 22)));
  // A clock the user put in Mini himself does not go in.
  Form1->Mini1->Click();
  Form1->HandleTrayAppeared();
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "DockInTray"), 2);
}

TEST_F(Taskbar, ATraySlotShowsTheLargestScaleAndFullestArrangementThatFit) {
  Platform.TrayPresent = true;
  Start("[Clock]\nStyle=Taskbar\n");
  const TWindowHandle Own = Form1->Handle();
  Platform.Windows.Windows[Own] = {};
  Form1->HandleDocked(Platform.Windows.AddWindow("socket", ""));
  struct Slot {
    int Width, Height;
    int Scale;
    TPoint Hours, Minutes;  // where the hours' tens and the minutes' tens are
    bool Colon, Seconds;
  };
  const Slot Slots[] = {
      {22, 22, 1, {5, 1}, {5, 11}, false, false},   // hours above minutes
      {32, 32, 1, {2, 11}, {18, 11}, true, false},  // "hh:mm" in a row
      {56, 22, 1, {6, 6}, {22, 6}, true, true},     // "hh:mm:ss"
      {48, 48, 2, {6, 2}, {6, 12}, false, false},
      {64, 64, 3, {5, 1}, {5, 11}, false, false},
      {58, 22, 2, {1, 1}, {17, 1}, true, false},
      {49, 49, 2, {6, 2}, {6, 12}, false, false},  // an odd slot: whole scaled pixels
  };
  for (const Slot& S : Slots) {
    SCOPED_TRACE(::testing::Message() << S.Width << "x" << S.Height);
    Resize(Own, S.Width, S.Height);
    Platform.FireTimers();
    ExpectSize(S.Width / S.Scale, S.Height / S.Scale);
    EXPECT_EQ(Form1->Scale(), S.Scale);
    EXPECT_EQ(Form1->Image11->BoundsRect(), TRect::Bounds(S.Hours.X, S.Hours.Y, 5, 9));
    EXPECT_EQ(Form1->Image12->BoundsRect(), TRect::Bounds(S.Hours.X + 6, S.Hours.Y, 5, 9));
    EXPECT_EQ(Form1->Image13->BoundsRect(), TRect::Bounds(S.Minutes.X, S.Minutes.Y, 5, 9));
    EXPECT_EQ(Form1->Image14->BoundsRect(), TRect::Bounds(S.Minutes.X + 6, S.Minutes.Y, 5, 9));
    EXPECT_EQ(Form1->Image9->Visible(), S.Colon);
    EXPECT_EQ(SecondsShown(), S.Seconds);
    if (S.Seconds) {
      EXPECT_EQ(Form1->Image16->BoundsRect(), TRect::Bounds(S.Minutes.X + 22, S.Minutes.Y, 5, 9));
    }
  }

  // The window of whole scaled pixels (48 for the 49 slot) and the slot the
  // tray keeps it at are both the layout already: no resize back and forth.
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  const size_t Calls = Host.Calls.size();
  for (int Size : {48, 49, 48}) {
    Resize(Own, Size, Size);
    Platform.FireTimers();
  }
  EXPECT_EQ(Host.Calls.size(), Calls);
  ExpectSize(24, 24);
}

// The window as drawn, one character a pixel: the lowered bevel dark ('d')
// and light ('l'), the style's panel colour ('.') and digit colour ('#').
std::vector<std::string> Picture() {
  TBitmap Window(Form1->Width(), Form1->Height());
  Form1->Render(Window, TRect{0, 0, Form1->Width(), Form1->Height()});
  const TColor Panel = GlyphColors[Form1->StyleIndex()].Panel;
  const TColor Ink = GlyphColors[Form1->StyleIndex()].Ink;
  std::vector<std::string> Rows;
  for (int Y = 0; Y < Window.Height(); ++Y) {
    std::string Row;
    for (int X = 0; X < Window.Width(); ++X) {
      const TColor P = Window.Pixel(X, Y);
      Row += P == Panel                        ? '.'
             : P == Ink                        ? '#'
             : P == ColorToRGB(clBtnShadow)    ? 'd'
             : P == ColorToRGB(clBtnHighlight) ? 'l'
                                               : '?';
    }
    Rows.push_back(Row);
  }
  return Rows;
}

TEST_F(Taskbar, ASlotTooSmallForTheSmallDigitsShowsTheTinyOnesInsideTheBevel) {
  // Hours above minutes at 09:05: the hour's tens blank, as everywhere.
  SetNowFunction([] { return TLocalTime{2026, 1, 1, 9, 5, 30, 0}; });
  struct Slot {
    int Size;
    const char* Display;
    std::vector<std::string> Shows;
  };
  const Slot Slots[] = {
      {16,
       "LCD",
       {"dddddddddddddddl",  //
        "d..............l",  //
        "d.......###....l",  //
        "d.......#.#....l",  //
        "d.......###....l",  //
        "d.........#....l",  //
        "d.......###....l",  //
        "d..............l",  //
        "d..............l",  //
        "d...###.###....l",  //
        "d...#.#.#......l",  //
        "d...#.#.###....l",  //
        "d...#.#...#....l",  //
        "d...###.###....l",  //
        "d..............l",  //
        "llllllllllllllll"}},
      {20,
       "LEDRot",
       {"dddddddddddddddddddl",  //
        "d..................l",  //
        "d..................l",  //
        "d..................l",  //
        "d.........###......l",  //
        "d.........#.#......l",  //
        "d.........###......l",  //
        "d...........#......l",  //
        "d.........###......l",  //
        "d..................l",  //
        "d..................l",  //
        "d.....###.###......l",  //
        "d.....#.#.#........l",  //
        "d.....#.#.###......l",  //
        "d.....#.#...#......l",  //
        "d.....###.###......l",  //
        "d..................l",  //
        "d..................l",  //
        "d..................l",  //
        "llllllllllllllllllll"}},
  };
  for (const Slot& S : Slots) {
    SCOPED_TRACE(S.Size);
    Platform.TrayPresent = true;
    Start(std::string("[Clock]\nStyle=Taskbar\nDisplay=") + S.Display + "\n");
    const TWindowHandle Own = Form1->Handle();
    Platform.Windows.Windows[Own] = {};
    Form1->HandleDocked(Platform.Windows.AddWindow("socket", ""));
    // From the small digits to the tiny ones and back: each slot shows its
    // digits at once, not with the next second.
    for (int Size : {22, S.Size, 22, S.Size}) {
      Resize(Own, Size, Size);
      Platform.FireTimers();
    }
    EXPECT_EQ(Form1->Scale(), 1);
    ExpectSize(S.Size, S.Size);
    EXPECT_EQ(Picture(), S.Shows);
    Resize(Own, 22, 22);
    Platform.FireTimers();
    EXPECT_EQ(Form1->Image12->BoundsRect(), TRect::Bounds(11, 1, 5, 9));
    ASSERT_TRUE(Form1->Image12->Picture().HasBitmap());
    EXPECT_EQ(Form1->Image12->Picture().Bitmap()->Width(), 5);
  }
  // Free again, the Mini layout's small digits in their designed cells.
  Resize(Form1->Handle(), 16, 16);
  Platform.FireTimers();
  Form1->Mini1->Click();
  EXPECT_EQ(Form1->Image14->BoundsRect(), TRect::Bounds(28, 5, 5, 9));
  EXPECT_EQ(Form1->Image14->Picture().Bitmap()->Width(), 5);
}

TEST_F(Taskbar, TheSlotScalesTheClockWindowAloneAndLeavingFollowsTheApplicationAgain) {
  // A desktop at 2x: the menus and dialogs stay at 2x whatever the slot.
  Application->SetScale(2);
  Platform.TrayPresent = true;
  Start("[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n");
  // The slot asked for is screen pixels, at any scale.
  EXPECT_EQ(Form1->Scale(), 1);
  ExpectSize(56, 22);
  const TWindowHandle Own = Form1->Handle();
  Platform.Windows.Windows[Own] = {};
  Form1->HandleDocked(Platform.Windows.AddWindow("socket", ""));
  Resize(Own, 22, 22);
  Platform.FireTimers();
  EXPECT_EQ(Form1->Scale(), 1);
  Resize(Own, 48, 48);
  Platform.FireTimers();
  EXPECT_EQ(Form1->Scale(), 2);
  Resize(Own, 64, 64);
  Platform.FireTimers();
  EXPECT_EQ(Form1->Scale(), 3);
  EXPECT_EQ(Application->Scale(), 2);

  // Free again: the application's scale, the stored place kept on screen at
  // the window's size there.
  Form1->Mini1->Click();
  EXPECT_EQ(Form1->Scale(), 2);
  EXPECT_EQ(Form1->Width(), 85);
  EXPECT_EQ(Form1->Left(), 100);
}

TEST_F(Taskbar, ATrayThatDoesNotTakeTheClockInCountsAsNoneUntilItDoes) {
  Platform.TrayPresent = true;
  Start("[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n");
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  const auto Waits = [&](int Ticks) {
    for (int I = 0; I < Ticks; ++I) Platform.FireTimers();
  };
  const auto ExpectFreeMini = [&] {
    EXPECT_TRUE(Form1->Mini1->Checked());
    EXPECT_FALSE(Form1->Taskleiste1->Checked());
    EXPECT_TRUE(Form1->Visible());
    EXPECT_EQ(Form1->ParentWindow(), 0u);
    EXPECT_EQ(Form1->Width(), 85);
    EXPECT_EQ(Form1->Left(), 100);
    EXPECT_EQ(Stored("Style"), "Taskbar");
    EXPECT_FALSE(Form1->Timer1->Enabled());
  };
  // Just under three seconds of the watchdog: still asked.
  Waits(29);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
  Waits(1);
  ExpectFreeMini();
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);

  // The tray wakes up (or another announces itself): asked again. When it
  // fails again, the user is not told a second time.
  Form1->HandleTrayAppeared();
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "DockInTray"), 2);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  Waits(30);
  ExpectFreeMini();
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);

  // Taken in in time, the clock stays, however long it then sits there.
  Form1->HandleTrayAppeared();
  Waits(10);
  const TWindowHandle Socket = Platform.Windows.AddWindow("socket", "");
  Form1->HandleDocked(Socket);
  Resize(Form1->Handle(), 22, 22);
  Waits(60);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  EXPECT_EQ(Form1->ParentWindow(), Socket);
  ExpectSize(22, 22);
}

TEST_F(Taskbar, ABackEndWithoutATrayProtocolIsNeverAskedAndTheClockStaysInMini) {
  // A tray runs, but the windows' back end has no way to go into one.
  Platform.TrayPresent = true;
  Platform.HostCapabilities.TrayDocking = false;
  Start("[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n");
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_FALSE(Form1->Taskleiste1->Checked());
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Stored("Style"), "Taskbar");
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
  // Neither a tray that announces itself nor the command changes that, and
  // the user is told once.
  Form1->HandleTrayAppeared();
  Form1->Taskleiste1->Click();
  EXPECT_EQ(std::count(Host.Calls.begin(), Host.Calls.end(), "DockInTray"), 0);
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
}

TEST_F(Taskbar, WithoutPanelOrTrayTheClockStaysInMiniAndSaysSoOnce) {
  Start("[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n");
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_FALSE(Form1->Taskleiste1->Checked());
  EXPECT_EQ(Form1->Width(), 85);
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->BorderStyle(), bsDialog);
  EXPECT_TRUE(Form1->Analoguhr1->Enabled());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Stored("Style"), "Taskbar");
  ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
  Form1->Taskleiste1->Click();
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
}

TEST_F(Taskbar, StayOnTopInsideThePanelOnlyStoresTheChoice) {
  const TWindowHandle Area = MakePanel(60, 22);
  Start("");
  Form1->Taskleiste1->Click();
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Stored("Status"), "Back");
  Form1->ImmerimVordergrund1->Click();
  EXPECT_EQ(Stored("Status"), "Top");
  EXPECT_TRUE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Form1->FormStyle(), fsNormal);
  EXPECT_EQ(Form1->ParentWindow(), Area);
  // The next free layout puts it on top.
  Form1->Mini1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
}

}  // namespace
