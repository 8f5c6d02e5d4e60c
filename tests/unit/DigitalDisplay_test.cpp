#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "forms/TBitmap.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"
#include "tests/unit/TickPlatform.h"

namespace fs = std::filesystem;

namespace {

// "Cell shows glyph Glyph of sheet Sheet"; a negative glyph means the cell
// is empty and shows its panel's colour.
struct TCellGlyph {
  const char* Cell;
  int Sheet;
  int Glyph;
};

constexpr int Empty = -1;
const TColor Marker = RGB(255, 0, 255);

// The moment every test starts at unless it says otherwise.
const TLocalTime Moment{2024, 3, 5, 9, 5, 7, 0};
const char* const AlarmAt0705 = "[Wecker]\nAktiv=1\nStunde=07\nMinute=05\n";

// Every cell of the standard layout at Moment with the alarm at 07:05, in
// style S.
std::vector<TCellGlyph> WholeDisplay(int S) {
  const int D = 10 * S;
  return {
      {"Image1", 1, Empty},  {"Image2", 1, D + 9},   {"Image7", 1, 60 + S},  {"Image3", 1, D + 0},
      {"Image4", 1, D + 5},  {"Image8", 1, 60 + S},  {"Image5", 1, D + 0},   {"Image6", 1, D + 7},
      {"Image21", 2, Empty}, {"Image22", 2, D + 5},  {"Image29", 2, 66 + S}, {"Image23", 2, D + 0},
      {"Image24", 2, D + 3}, {"Image30", 2, 66 + S}, {"Image25", 2, D + 2},  {"Image26", 2, D + 0},
      {"Image27", 2, D + 2}, {"Image28", 2, D + 4},  {"Image11", 2, 72 + S}, {"Image12", 2, 78 + S},
      {"Image9", 2, Empty},  {"Image13", 2, Empty},  {"Image14", 2, D + 7},  {"Image10", 2, 60 + S},
      {"Image15", 2, D + 0}, {"Image16", 2, D + 5},
  };
}

const char* const Panel3Cells[8] = {"Image11", "Image12", "Image9",  "Image13",
                                    "Image14", "Image10", "Image15", "Image16"};

class DigitalDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("display");
    Application->SetExeName((Folder / "zorbula").string());
    Time = Moment;
    SetNowFunction([this] { return Time; });
  }
  void TearDown() override {
    ResetNowFunction();
    fs::remove_all(Folder);
  }

  fs::path Ini() const { return Folder / "Zorbula.ini"; }
  void WriteIni(const std::string& Text) { std::ofstream(Ini()) << Text; }
  std::string ReadIni() const {
    std::ifstream In(Ini());
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  // A clock started with the given settings file; a null text means none.
  void Start(const char* IniText) {
    delete Form1;
    fs::remove(Ini());
    if (IniText) WriteIni(IniText);
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
  }

  static TImage& Image(const char* Name) {
    auto* I = dynamic_cast<TImage*>(Form1->FindComponent(Name));
    if (!I) throw std::logic_error(std::string("no image cell ") + Name);
    return *I;
  }
  static const TImageList& Sheet(int Number) {
    return Number == 1 ? *Form1->ImageList1 : *Form1->ImageList2;
  }
  static TBitmap Glyph(int SheetNumber, int Index) {
    TBitmap B;
    EXPECT_TRUE(Sheet(SheetNumber).GetBitmap(Index, B)) << Index;
    return B;
  }
  static bool Same(const TBitmap& A, const TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
    for (int Y = 0; Y < A.Height(); ++Y)
      for (int X = 0; X < A.Width(); ++X)
        if (A.Pixel(X, Y) != B.Pixel(X, Y)) return false;
    return true;
  }

  // Puts a picture into every given cell that no renderer would draw, so that
  // a cell expected empty must have been emptied.
  static void Mark(const std::vector<const char*>& Cells) {
    for (const char* Name : Cells) {
      TImage& I = Image(Name);
      I.Picture().Assign(TBitmap(I.Width(), I.Height(), Marker));
    }
  }
  static std::vector<const char*> AllCells() {
    std::vector<const char*> Names;
    for (const TCellGlyph& C : WholeDisplay(0)) Names.push_back(C.Cell);
    return Names;
  }
  static bool Marked(const char* Name) {
    const TImage& I = Image(Name);
    return I.Picture().HasBitmap() && I.Picture().Bitmap()->Pixel(0, 0) == Marker;
  }

  // The cell's picture is the glyph (or there is none).
  static ::testing::AssertionResult Shows(const TCellGlyph& C) {
    const TPicture& P = Image(C.Cell).Picture();
    if (C.Glyph < 0) {
      if (!P.HasBitmap()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure() << C.Cell << " is not empty" << Describe(P, C.Sheet);
    }
    if (P.HasBitmap() && Same(*P.Bitmap(), Glyph(C.Sheet, C.Glyph)))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << C.Cell << " should show glyph " << C.Glyph
                                         << " of sheet " << C.Sheet << Describe(P, C.Sheet);
  }
  static std::string Describe(const TPicture& P, int SheetNumber) {
    if (!P.HasBitmap()) return ", but is empty";
    for (int I = 0; I < Sheet(SheetNumber).Count(); ++I)
      if (Same(*P.Bitmap(), Glyph(SheetNumber, I))) return ", but shows glyph " + std::to_string(I);
    return ", but shows no glyph of that sheet";
  }

  // The window as drawn shows the glyph (or the panel colour) wherever the
  // cell is not covered by a control above it.
  static ::testing::AssertionResult OnScreen(const TBitmap& Window, const TCellGlyph& C) {
    const TImage& I = Image(C.Cell);
    const TPoint O = I.WindowOrigin();
    const TBitmap G = C.Glyph < 0 ? TBitmap() : Glyph(C.Sheet, C.Glyph);
    const TColor PanelColor = ColorToRGB(I.Parent()->Color());
    int Seen = 0;
    for (int Y = 0; Y < I.Height(); ++Y)
      for (int X = 0; X < I.Width(); ++X) {
        TPoint Local;
        if (Form1->ControlAtPos(O.X + X, O.Y + Y, Local) != &I) continue;
        ++Seen;
        const TColor Want = C.Glyph < 0 ? PanelColor : G.Pixel(X, Y);
        if (Window.Pixel(O.X + X, O.Y + Y) != Want)
          return ::testing::AssertionFailure()
                 << C.Cell << " pixel (" << X << "," << Y << ") on screen differs from glyph "
                 << C.Glyph << " of sheet " << C.Sheet;
      }
    if (Seen == 0) return ::testing::AssertionFailure() << C.Cell << " is nowhere visible";
    return ::testing::AssertionSuccess();
  }
  // Between and around its cells a panel shows nothing but its colour: no
  // glyph reaches beyond its cell, not even the separators' wider ones.
  static ::testing::AssertionResult BareBetweenCells(const TBitmap& Window, const TPanel& P) {
    const TPoint O = P.WindowOrigin();
    const TColor Want = ColorToRGB(P.Color());
    // The outer two pixels may hold the bevel.
    for (int Y = 2; Y < P.Height() - 2; ++Y)
      for (int X = 2; X < P.Width() - 2; ++X) {
        TPoint Local;
        if (Form1->ControlAtPos(O.X + X, O.Y + Y, Local) != &P) continue;
        if (Window.Pixel(O.X + X, O.Y + Y) != Want)
          return ::testing::AssertionFailure()
                 << P.Name() << " pixel (" << X << "," << Y << ") is not the panel colour";
      }
    return ::testing::AssertionSuccess();
  }
  static TBitmap Rendered() {
    TBitmap Window(Form1->Width(), Form1->Height());
    Form1->Render(Window, TRect{0, 0, Form1->Width(), Form1->Height()});
    return Window;
  }
  static void ExpectWholeDisplay(int S, bool AlsoOnScreen) {
    const TBitmap Window = AlsoOnScreen ? Rendered() : TBitmap();
    for (const TCellGlyph& C : WholeDisplay(S)) {
      EXPECT_TRUE(Shows(C));
      if (AlsoOnScreen) {
        EXPECT_TRUE(OnScreen(Window, C));
      }
    }
    if (AlsoOnScreen) {
      for (const TPanel* P : {Form1->Panel1, Form1->Panel3, Form1->Panel4})
        EXPECT_TRUE(BareBetweenCells(Window, *P));
    }
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  TickPlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
  TLocalTime Time;
};

TEST_F(DigitalDisplay, StartRestoresTheStoredStyleExactlyWithoutWritingIt) {
  struct Case {
    const char* Display;  // null: no Display key
    int Style;
    TMenuItem* TForm1::*Item;
    TColor Panel, Hands;
    TImage* TForm1::*Face;
  };
  const TColor Cyan = RGB(0, 255, 255), GreyGreen = RGB(100, 145, 102);
  const Case Cases[] = {
      {"LEDGruen", 0, &TForm1::LEDGrn1, clBlack, RGB(0, 255, 0), &TForm1::Image103},
      {"LEDRot", 1, &TForm1::LEDRot1, clBlack, RGB(255, 0, 0), &TForm1::Image102},
      {"LCDBeleuchtet", 2, &TForm1::LCD1, Cyan, clBlack, &TForm1::Image101},
      {"LCD", 3, &TForm1::LCD0, GreyGreen, clBlack, &TForm1::Image101},
      {"LEDMatrix", 4, &TForm1::LEDPunktmatrix1, clBlack, Cyan, &TForm1::Image105},
      {"Klappziffer", 5, &TForm1::Klappziffer1, clBlack, RGB(255, 255, 255), &TForm1::Image104},
      // No key: the default "LCD". A near miss leaves the menu's LED green.
      {nullptr, 3, &TForm1::LCD0, GreyGreen, clBlack, &TForm1::Image101},
      {"lcd", 0, &TForm1::LEDGrn1, clBlack, RGB(0, 255, 0), &TForm1::Image103},
      {"LED", 0, &TForm1::LEDGrn1, clBlack, RGB(0, 255, 0), &TForm1::Image103},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Display ? C.Display : "(no Display key)");
    const std::string Text = C.Display ? std::string("[Clock]\nDisplay=") + C.Display + "\n" : "";
    Start((Text + AlarmAt0705).c_str());

    EXPECT_EQ(Form1->StyleIndex(), C.Style);
    EXPECT_EQ(Form1->DigitBase(), 10 * C.Style);
    for (TMenuItem* I : {Form1->LCD0, Form1->LCD1, Form1->LEDGrn1, Form1->LEDRot1,
                         Form1->LEDPunktmatrix1, Form1->Klappziffer1})
      EXPECT_EQ(I->Checked(), I == Form1->*C.Item) << I->Name();
    for (TPanel* P : {Form1->Panel1, Form1->Panel3, Form1->Panel4})
      EXPECT_EQ(P->Color(), C.Panel) << P->Name();
    EXPECT_EQ(Form1->AMClock1->HoursHand().Color(), C.Hands);
    EXPECT_EQ(Form1->AMClock1->MinutesHand().Color(), C.Hands);
    EXPECT_EQ(Form1->AMClock1->SecondsHand().Color(), C.Hands);
    ASSERT_TRUE(Form1->AMClock1->Picture().HasBitmap());
    EXPECT_TRUE(Same(*Form1->AMClock1->Picture().Bitmap(), *(Form1->*C.Face)->Picture().Bitmap()));
    ExpectWholeDisplay(C.Style, true);

    // The stored value stays as it was, or absent.
    const std::string Ini = ReadIni();
    const std::string Stored = C.Display ? std::string("\nDisplay=") + C.Display + "\n" : "";
    EXPECT_EQ(Ini.find("Display") != std::string::npos, C.Display != nullptr) << Ini;
    EXPECT_NE(Ini.find(Stored), std::string::npos) << Ini;
  }
}

TEST_F(DigitalDisplay, TimeGoesIntoTheCellsOfTheLayout) {
  struct Case {
    const char* Display;
    bool Mini;
    int Hour, Minute, Second;
    int Digits[6];  // glyphs for the six digit cells
  };
  const Case Cases[] = {
      {"LEDGruen", false, 9, 5, 7, {Empty, 9, 0, 5, 0, 7}},
      {"LCD", true, 9, 5, 7, {Empty, 39, 30, 35, 30, 37}},
      {"LEDGruen", false, 0, 0, 0, {Empty, 0, 0, 0, 0, 0}},
      {"LEDGruen", false, 10, 0, 0, {1, 0, 0, 0, 0, 0}},
      {"LEDGruen", false, 12, 5, 9, {1, 2, 0, 5, 0, 9}},
      {"Klappziffer", true, 23, 59, 58, {52, 53, 55, 59, 55, 58}},
      {"LEDMatrix", true, 0, 0, 1, {Empty, 40, 40, 40, 40, 41}},
  };
  const char* const Big[6] = {"Image1", "Image2", "Image3", "Image4", "Image5", "Image6"};
  const char* const Small[6] = {"Image11", "Image12", "Image13", "Image14", "Image15", "Image16"};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Display << (C.Mini ? " mini " : " standard ") << C.Hour
                                      << ":" << C.Minute << ":" << C.Second);
    Start((std::string("[Clock]\nDisplay=") + C.Display + "\n").c_str());
    const int S = Form1->StyleIndex();
    Form1->Mini1->SetChecked(C.Mini);
    Time.Hour = C.Hour;
    Time.Minute = C.Minute;
    Time.Second = C.Second;
    Mark(AllCells());
    Form1->AMClock1Second(nullptr, 0);

    for (int K = 0; K < 6; ++K)
      EXPECT_TRUE(Shows({C.Mini ? Small[K] : Big[K], C.Mini ? 2 : 1, C.Digits[K]}));
    if (C.Mini) {
      // Both colons belong to the time in the small layouts.
      EXPECT_TRUE(Shows({"Image9", 2, 60 + S}));
      EXPECT_TRUE(Shows({"Image10", 2, 60 + S}));
      for (const char* Name : Big) EXPECT_TRUE(Marked(Name)) << Name;
    } else {
      for (const char* Name : Panel3Cells) EXPECT_TRUE(Marked(Name)) << Name;
    }
    // The date waits for its minute event.
    EXPECT_TRUE(Marked("Image22"));
  }
}

TEST_F(DigitalDisplay, ASecondRepaintsOnlyTheCellsThatChanged) {
  Start("[Clock]\nDisplay=LEDGruen\n");
  struct Case {
    int Second;
    std::vector<const char*> Changed;
  };
  const Case Cases[] = {{7, {}}, {8, {"Image6"}}, {10, {"Image5", "Image6"}}, {10, {}}};
  FakeWindowHost* Host = Platform.HostOf(*Form1);
  ASSERT_NE(Host, nullptr);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Second);
    Time.Second = C.Second;
    Host->Send();
    Form1->AMClock1Second(nullptr, 0);
    TRect Want;
    for (const char* Name : C.Changed) {
      const TImage& I = Image(Name);
      const TPoint O = I.WindowOrigin();
      Want = Want.Union(TRect::Bounds(O.X, O.Y, I.Width(), I.Height()));
    }
    EXPECT_EQ(Host->Buffer.Dirty(), Want);
  }
}

// With the analog face on, what one tick changes reaches the window in one
// update: the event loop sends the hands, drawn at once, together with the
// date the tick's handlers redraw.
TEST_F(DigitalDisplay, ATickWithTheFaceOnIsSentInOneUpdate) {
  Time = TLocalTime{2024, 3, 5, 23, 59, 58, 0};
  Start("[Clock]\nAnalog=1\n");
  TAMClock& Clock = *Form1->AMClock1;
  ASSERT_TRUE(Clock.Visible());
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  Host.DrawsOnFlush = true;
  int Seconds = 0;
  const auto OnSecond = Clock.OnSecond;
  Clock.OnSecond = [&](TObject* Sender, Word Second) {
    OnSecond(Sender, Second);
    ++Seconds;
  };
  Clock.SetInterval(1);
  // The first tick draws the hands where they are now.
  ASSERT_TRUE(Platform.RunHandOff());
  Host.Send();
  const auto Box = [](const TControl& C) {
    const TPoint O = C.WindowOrigin();
    return TRect::Bounds(O.X, O.Y, C.Width(), C.Height());
  };
  struct Case {
    TLocalTime At;
    bool NewDate;
  };
  const Case Cases[] = {{{2024, 3, 5, 23, 59, 59, 0}, false},
                        {{2024, 3, 6, 0, 0, 0, 0}, true},
                        {{2024, 3, 6, 0, 0, 1, 0}, false}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.At.Second);
    Time = C.At;
    const int Before = Seconds, SendsBefore = Host.Sends;
    // Each round of the loop: the hand-off runs a tick, then the loop sends
    // what is left to send.
    TRect Sent;
    while (Seconds == Before) {
      ASSERT_TRUE(Platform.RunHandOff());
      Sent = Sent.Union(Host.Send());
    }
    EXPECT_EQ(Host.Sends - SendsBefore, 1);
    EXPECT_FALSE(Sent.Intersect(Box(Clock)).IsEmpty());
    EXPECT_EQ(Sent.Intersect(Box(Image("Image22"))).IsEmpty(), !C.NewDate);
    TBitmap Whole(Form1->Width(), Form1->Height());
    Form1->Render(Whole, TRect{0, 0, Form1->Width(), Form1->Height()});
    EXPECT_TRUE(Same(Host.Buffer.Pixels(), Whole));
  }
}

TEST_F(DigitalDisplay, DateIsDayMonthYearWithOnlyTheDaysZeroBlanked) {
  struct Case {
    const char* Display;
    int Year, Month, Day;
    int Digits[8];
  };
  const Case Cases[] = {
      {"LEDGruen", 2024, 3, 5, {Empty, 5, 0, 3, 2, 0, 2, 4}},
      {"LEDGruen", 2024, 12, 31, {3, 1, 1, 2, 2, 0, 2, 4}},
      {"LEDMatrix", 2000, 1, 10, {41, 40, 40, 41, 42, 40, 40, 40}},
  };
  const char* const Cells[8] = {"Image21", "Image22", "Image23", "Image24",
                                "Image25", "Image26", "Image27", "Image28"};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message()
                 << C.Display << " " << C.Day << "." << C.Month << "." << C.Year);
    Start((std::string("[Clock]\nDisplay=") + C.Display + "\n").c_str());
    Time.Year = C.Year;
    Time.Month = C.Month;
    Time.Day = C.Day;
    Mark(AllCells());
    Form1->AMClock1Minute(nullptr, 0);

    const TBitmap Window = Rendered();
    for (int K = 0; K < 8; ++K) {
      EXPECT_TRUE(Shows({Cells[K], 2, C.Digits[K]}));
      EXPECT_TRUE(OnScreen(Window, {Cells[K], 2, C.Digits[K]}));
    }
    // The dots are the style switch's; the time is the second event's.
    EXPECT_TRUE(Marked("Image29"));
    EXPECT_TRUE(Marked("Image30"));
    EXPECT_TRUE(Marked("Image6"));
  }
}

// The clock set by whole days keeps its minute: the date follows with the
// next second, not at the next minute.
TEST_F(DigitalDisplay, DateFollowsADayChangeInAnySecond) {
  Start("[Clock]\nDisplay=LEDGruen\n");
  struct Case {
    int Year, Month, Day;
    int Digits[8];
  };
  const Case Cases[] = {
      {2024, 3, 6, {Empty, 6, 0, 3, 2, 0, 2, 4}},
      {2024, 3, 5, {Empty, 5, 0, 3, 2, 0, 2, 4}},
      {2025, 3, 5, {Empty, 5, 0, 3, 2, 0, 2, 5}},
  };
  const char* const Cells[8] = {"Image21", "Image22", "Image23", "Image24",
                                "Image25", "Image26", "Image27", "Image28"};
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Day << "." << C.Month << "." << C.Year);
    Time.Year = C.Year;
    Time.Month = C.Month;
    Time.Day = C.Day;
    ++Time.Second;
    Form1->AMClock1Second(nullptr, 0);
    for (int K = 0; K < 8; ++K) EXPECT_TRUE(Shows({Cells[K], 2, C.Digits[K]}));
  }
}

TEST_F(DigitalDisplay, AlarmTimeShowsWhatItCanAndNeverThrows) {
  struct Case {
    const char* Hour;
    const char* Minute;
    // Image11, Image12, Image9, Image13, Image14, Image10, Image15, Image16
    int Glyphs[8];
  };
  const Case Cases[] = {
      {"07", "05", {72, 78, Empty, Empty, 7, 60, 0, 5}},
      {"00", "00", {72, 78, Empty, Empty, 0, 60, 0, 0}},
      {"10", "30", {72, 78, Empty, 1, 0, 60, 3, 0}},
      {"", "30", {Empty, Empty, Empty, Empty, Empty, Empty, Empty, Empty}},
      {"", "", {Empty, Empty, Empty, Empty, Empty, Empty, Empty, Empty}},
      // Hand-edited settings: a cell whose character is missing or no digit
      // stays empty, the others are drawn.
      {"7", "05", {72, 78, Empty, 7, Empty, 60, 0, 5}},
      {"07", "", {72, 78, Empty, Empty, 7, 60, Empty, Empty}},
      {"x5", "x5", {72, 78, Empty, Empty, 5, 60, Empty, 5}},
  };
  Start("[Clock]\nDisplay=LEDGruen\n");
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << '"' << C.Hour << "\" \"" << C.Minute << '"');
    Mark({std::begin(Panel3Cells), std::end(Panel3Cells)});
    ASSERT_NO_THROW(Form1->alarmdisplay(C.Hour, C.Minute));
    for (int K = 0; K < 8; ++K) EXPECT_TRUE(Shows({Panel3Cells[K], 2, C.Glyphs[K]}));
  }
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
}

// The cells show the stored alarm exactly where the alarm check rings: at
// start and after a style switch, which read the settings.
TEST_F(DigitalDisplay, TheStoredAlarmShowsOnlyWhereItRings) {
  const int None[8] = {Empty, Empty, Empty, Empty, Empty, Empty, Empty, Empty};
  const int At0705[8] = {72, 78, Empty, Empty, 7, 60, 0, 5};
  struct Case {
    const char* Ini;  // null: no settings file
    const int* Glyphs;
  };
  const Case Cases[] = {
      {nullptr, None},
      {"[Wecker]\nAktiv=1\n", None},
      {"[Wecker]\nAktiv=1\nAktivMode=1\nSound=Gong.wav\n", None},
      {"[Wecker]\nAktiv=1\nStunde=07\n", None},
      {"[Wecker]\nAktiv=1\nMinute=05\n", None},
      {AlarmAt0705, At0705},
      {"[Wecker]\nAktiv=0\nStunde=07\nMinute=05\n", None},
      // Rings at 07:05, as the dialog shows it: on, by the check's defaults.
      {"[Wecker]\nStunde=7\nMinute=5\n", At0705},
      {"[Wecker]\nAktiv=1\nStunde=24\nMinute=05\n", None},
  };
  // Digits 0 to 9 at the style's digit base, the letters and the colon at
  // their glyph plus the style index.
  const auto ExpectCells = [](const int* Glyphs, int S) {
    for (int K = 0; K < 8; ++K) {
      const int G = Glyphs[K];
      EXPECT_TRUE(Shows({Panel3Cells[K], 2, G < 0 ? G : G < 10 ? 10 * S + G : G + S}));
    }
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ini ? C.Ini : "(no settings file)");
    Start(C.Ini);
    ExpectCells(C.Glyphs, 3);
    Mark({std::begin(Panel3Cells), std::end(Panel3Cells)});
    Form1->LEDRot1->Click();
    ExpectCells(C.Glyphs, 1);
  }
  EXPECT_TRUE(Sound.Played.empty());
}

TEST_F(DigitalDisplay, PickingAStyleStoresItThenRedrawsEveryCell) {
  Start(AlarmAt0705);
  ASSERT_EQ(Form1->StyleIndex(), 3);
  struct Case {
    TMenuItem* TForm1::*Item;
    const char* Display;
    int Style;
  };
  // The first pick is the style already checked: it is written and redrawn
  // all the same.
  const Case Cases[] = {
      {&TForm1::LCD0, "LCD", 3},
      {&TForm1::LEDRot1, "LEDRot", 1},
      {&TForm1::LCD1, "LCDBeleuchtet", 2},
      {&TForm1::LEDPunktmatrix1, "LEDMatrix", 4},
      {&TForm1::Klappziffer1, "Klappziffer", 5},
      {&TForm1::LEDGrn1, "LEDGruen", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Display);
    Form1->inifile->WriteString("Clock", "Display", "stale");
    Mark(AllCells());
    (Form1->*C.Item)->Click();
    EXPECT_EQ(Form1->inifile->ReadString("Clock", "Display", ""), C.Display);
    EXPECT_EQ(Form1->StyleIndex(), C.Style);
    EXPECT_TRUE((Form1->*C.Item)->Checked());
    ExpectWholeDisplay(C.Style, true);
  }
  // Without an active alarm the switch leaves the whole small panel empty.
  Form1->inifile->WriteBool("Wecker", "Aktiv", false);
  Mark(AllCells());
  Form1->LEDRot1->Click();
  for (const char* Name : Panel3Cells) EXPECT_TRUE(Shows({Name, 2, Empty}));
}

TEST_F(DigitalDisplay, AStyleThatCannotBeStoredIsNotApplied) {
  Start(AlarmAt0705);
  // A folder in place of the settings file: every write fails, whoever runs
  // the test.
  fs::remove(Ini());
  fs::create_directory(Ini());
  Time.Second = 8;
  Application->Guarded([] { Form1->LEDRot1->Click(); });

  ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Platform.Boxes.Boxes[0].Text, "Unable to write to " + Ini().string());
  EXPECT_EQ(Form1->StyleIndex(), 3);
  EXPECT_EQ(Form1->Panel1->Color(), RGB(100, 145, 102));
  EXPECT_EQ(Form1->AMClock1->HoursHand().Color(), clBlack);
  ExpectWholeDisplay(3, false);
}

// The window's time handlers fail with Failure (none while it is empty), as a
// settings write in them can; the clock reads the time untroubled, so its
// ticks go on. Ticks come every millisecond through the worker, and the
// test plays the UI thread's event loop.
class TickErrors : public DigitalDisplay {
 protected:
  void SetUp() override {
    DigitalDisplay::SetUp();
    Start(nullptr);
    TAMClock& Clock = *Form1->AMClock1;
    const auto OnSecond = Clock.OnSecond;
    Clock.OnSecond = [this, OnSecond](TObject* Sender, Word Second) {
      InWindow = true;
      OnSecond(Sender, Second);
      InWindow = false;
      Handled.insert(Second);
    };
    const auto OnMinute = Clock.OnMinute;
    Clock.OnMinute = [this, OnMinute](TObject* Sender, Word Minute) {
      InWindow = true;
      OnMinute(Sender, Minute);
      InWindow = false;
    };
    SetNowFunction([this]() -> TLocalTime {
      if (InWindow && !Failure.empty()) throw std::runtime_error(Failure);
      return Time;
    });
    Clock.SetInterval(1);
  }

  // Plays the event loop until the window has handled second S, and one
  // round more.
  ::testing::AssertionResult TickTo(int S) {
    Time.Second = S;
    const auto End = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Handled.count(S)) {
      if (std::chrono::steady_clock::now() > End)
        return ::testing::AssertionFailure() << "no tick reached second " << S;
      Platform.RunHandOff(std::chrono::milliseconds(100));
    }
    // What the tick posted runs on the loop's next round.
    Application->HandOffs().ProcessHandOffs();
    return ::testing::AssertionSuccess();
  }
  static int Digit(int D) { return Form1->DigitBase() + D; }
  std::vector<std::string> Texts() const {
    std::vector<std::string> T;
    for (const auto& B : Platform.Boxes.Boxes) T.push_back(B.Text);
    return T;
  }

  std::string Failure;
  bool InWindow = false;
  // The seconds the window's handler has been called for.
  std::set<int> Handled;
};

TEST_F(TickErrors, AnErrorIsShownOnceWhileItRecursAndAgainAfterASuccess) {
  Failure = "clock unreadable";
  ASSERT_TRUE(TickTo(8));
  Time.Minute = 6;  // the date handler fails as well
  ASSERT_TRUE(TickTo(9));
  ASSERT_TRUE(TickTo(10));
  EXPECT_EQ(Texts(), std::vector<std::string>{"clock unreadable"});

  Failure = "another fault";
  ASSERT_TRUE(TickTo(11));
  ASSERT_TRUE(TickTo(12));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"clock unreadable", "another fault"}));

  // Once a tick succeeds, the same error is news again; the display is drawn.
  Failure.clear();
  ASSERT_TRUE(TickTo(13));
  EXPECT_TRUE(Shows({"Image6", 1, Digit(3)}));
  Failure = "another fault";
  ASSERT_TRUE(TickTo(14));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"clock unreadable", "another fault", "another fault"}));
  EXPECT_FALSE(Form1->AMClock1->Timer().Worker().Finished());
}

TEST_F(TickErrors, TheClockRunsOnWhileAnErrorIsShown) {
  int Open = 0;
  Platform.Boxes.WhileShown = [&] {
    if (++Open == 1) {
      // The box's own event loop: the ticks go on behind it, the failing
      // ones without another box, the good ones drawing the time.
      ASSERT_TRUE(TickTo(9));
      Failure.clear();
      ASSERT_TRUE(TickTo(10));
      EXPECT_TRUE(Shows({"Image5", 1, Digit(1)}));
      EXPECT_TRUE(Shows({"Image6", 1, Digit(0)}));
      EXPECT_EQ(Texts(), std::vector<std::string>{"clock unreadable"});
      // A new error opens a box of its own over the first.
      Failure = "another fault";
      ASSERT_TRUE(TickTo(11));
      EXPECT_EQ(Texts(), (std::vector<std::string>{"clock unreadable", "another fault"}));
      Failure.clear();
    }
    --Open;
  };
  Failure = "clock unreadable";
  ASSERT_TRUE(TickTo(8));
  // Both boxes are closed again and the clock goes on.
  EXPECT_EQ(Open, 0);
  ASSERT_TRUE(TickTo(12));
  EXPECT_TRUE(Shows({"Image6", 1, Digit(2)}));
  EXPECT_EQ(Texts().size(), 2u);
}

}  // namespace
