/*
 * Checks the pictures the tray icon is made of: the bytes of one pixmap, the set of square
 * pictures kept for the sizes in TTrayIconPictures::Sizes, and the text of the tool tip. The
 * fixture runs the real form against fake services with the time fixed, docks it in a fake tray
 * and renders it, so that a picture can be held against the window it stands for, pixel by pixel.
 * Application, Form1 and the time function are global, so SetUp and TearDown have to set and undo
 * them around a test. StartDocked must run before DockedIn and before a test takes glyph lists
 * from Form1.
 */
#include "clock/TTrayIconPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "clock/TIconPixmap.h"
#include "clock/TTrayToolTip.h"
#include "platform/os/PosixTextFileStorage.h"
#include "resources/GlyphStyle.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Style numbers as Show takes them; the colour test also uses them as indexes into GlyphColors.
constexpr int LEDRot = 1, LCD = 3;

// The pixel at X, Y of a pixmap as its four bytes A, R, G, B in one word.
std::uint32_t Argb(const TIconPixmap& P, int X, int Y) {
  // Rows follow each other without padding, four bytes to a pixel: in a pixmap 5 wide, pixel 1,2
  // starts at byte (2 * 5 + 1) * 4 = 44.
  const std::uint8_t* B = P.Bytes().data() + (static_cast<std::size_t>(Y) * P.Width() + X) * 4;
  return std::uint32_t{B[0]} << 24 | std::uint32_t{B[1]} << 16 | std::uint32_t{B[2]} << 8 | B[3];
}

// Brings a TColor into the word order of Argb with full alpha, so the two compare directly:
// RGB(0x11, 0x22, 0x33) gives 0xFF112233.
std::uint32_t Opaque(TColor C) {
  return 0xFF000000u | GetRValue(C) << 16 | GetGValue(C) << 8 | GetBValue(C);
}

TEST(TIconPixmap, PixelsGoOutAsARGBBytesInExactBlocksAndTheRestIsTransparent) {
  TBitmap Window(2, 1);
  Window.SetPixel(0, 0, RGB(0x11, 0x22, 0x33));
  Window.SetPixel(1, 0, RGB(0xAA, 0xBB, 0xCC));
  TIconPixmap P;
  // At scale 2 the 2 x 1 window covers 4 x 2 pixels of the 5 x 5 square, which leaves column 4 and
  // rows 2 to 4 transparent.
  P.Assign(Window, 2, 5);
  ASSERT_EQ(P.Width(), 5);
  ASSERT_EQ(P.Height(), 5);
  ASSERT_EQ(P.Bytes().size(), 5u * 5u * 4u);
  const std::uint8_t FirstRow[] = {0xFF, 0x11, 0x22, 0x33, 0xFF, 0x11, 0x22, 0x33, 0xFF, 0xAA,
                                   0xBB, 0xCC, 0xFF, 0xAA, 0xBB, 0xCC, 0,    0,    0,    0};
  // Both rows of the scaled block must be alike; 20 is the length of a row, 5 pixels of 4 bytes.
  for (int Y = 0; Y < 2; ++Y)
    EXPECT_TRUE(std::equal(std::begin(FirstRow), std::end(FirstRow), P.Bytes().begin() + Y * 20))
        << "row " << Y;
  for (int Y = 2; Y < 5; ++Y)
    for (int X = 0; X < 5; ++X) EXPECT_EQ(Argb(P, X, Y), 0u) << X << "," << Y;

  // A square too small for the picture cuts it off; the same pixmap made
  // again for a smaller square keeps nothing of the larger one.
  P.Assign(Window, 2, 3);
  ASSERT_EQ(P.Bytes().size(), 3u * 3u * 4u);
  // Three pixels hold one whole block of two. The second window pixel would get only half a block
  // in column 2, so it is left out and that column stays transparent.
  for (int Y = 0; Y < 3; ++Y)
    for (int X = 0; X < 3; ++X)
      EXPECT_EQ(Argb(P, X, Y), X < 2 && Y < 2 ? 0xFF112233u : 0u) << X << "," << Y;
}

class TrayIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("trayicon");
    Application->SetExeName((Folder / "zorbula").string());
    // The fixed 9:05 is the time the tests pass to Show; with a running clock the docked window
    // would show other digits than the pictures.
    SetNowFunction([] { return TLocalTime{2027, 1, 5, 9, 5, 30, 0}; });
  }
  void TearDown() override {
    // The form goes first, while the fakes it was given, the fixed time and its folder still
    // exist.
    delete Form1;
    Form1 = nullptr;
    ResetNowFunction();
    fs::remove_all(Folder);
  }
  // The clock docked in a system tray, in display style Display.
  void StartDocked(const std::string& Display) {
    // Lets a test dock again in another style; on the first call Form1 is null and the delete does
    // nothing.
    delete Form1;
    Platform.TrayPresent = true;
    std::ofstream(Folder / "Zorbula.ini") << "[Clock]\nStyle=Taskbar\nDisplay=" << Display << "\n";
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Own = Form1->Handle();
    Platform.Windows.Windows[Own] = {};
    Form1->HandleDocked(Platform.Windows.AddWindow("socket", ""));
  }
  // The docked window after the tray gave it a Size x Size slot, as drawn.
  TBitmap DockedIn(int Size) {
    // The new size is put into the fake window's record, and firing the timers lets the form
    // follow it. The form's width and height are in unscaled pixels, so a slot of 64 at 3x is
    // rendered as a bitmap of 21 x 21.
    Platform.Windows.Windows[Own].Width = Size;
    Platform.Windows.Windows[Own].Height = Size;
    Platform.FireTimers();
    TBitmap Window(Form1->Width(), Form1->Height());
    Form1->Render(Window, TRect{0, 0, Form1->Width(), Form1->Height()});
    return Window;
  }

  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
  // The form's window, the key of its record in the fake window table. StartDocked sets it and
  // DockedIn relies on it.
  TWindowHandle Own = 0;
};

// Unequal sizes end the comparison before a pixel outside Got is read. Differences are counted, so
// a wrong picture gives one failure and not one for every pixel.
void ExpectSamePixels(const TBitmap& Got, const TBitmap& Want) {
  ASSERT_EQ(Got.Width(), Want.Width());
  ASSERT_EQ(Got.Height(), Want.Height());
  int Differing = 0;
  for (int Y = 0; Y < Want.Height(); ++Y)
    for (int X = 0; X < Want.Width(); ++X) Differing += Got.Pixel(X, Y) != Want.Pixel(X, Y);
  EXPECT_EQ(Differing, 0);
}

TEST_F(TrayIcon, EachSizeHasTheSlotsArrangementAtItsLargestScale) {
  StartDocked("LCD");
  TTrayIconPictures Pictures(*Form1->ImageList2, *Form1->ImageList3);
  Pictures.Show(9, 5, LCD);
  using enum TTrayLayout;
  // In the order of Sizes, as the loop pairs the two by index. The scale decides first: at 96 the
  // stacked digits fit at 4x (52 x 84), the row would need 116 columns; at 128 the row fits at 4x
  // too and wins as the fuller one.
  const TTrayArrangement Want[] = {
      {TinyHoursAboveMinutes, 1},  // 16
      {HoursAboveMinutes, 1},      // 22
      {HoursAboveMinutes, 1},      // 24
      {HoursMinutes, 1},           // 32
      {HoursAboveMinutes, 2},      // 44
      {HoursAboveMinutes, 2},      // 48
      {HoursAboveMinutes, 3},      // 64
      {HoursAboveMinutes, 4},      // 96
      {HoursMinutes, 4},           // 128
  };
  for (std::size_t I = 0; I < TTrayIconPictures::Sizes.size(); ++I) {
    const int Size = TTrayIconPictures::Sizes[I];
    SCOPED_TRACE(Size);
    EXPECT_EQ(Pictures.Arrangement(I), Want[I]);
    // The division rounds down: 64 at 3x leaves a window of 21, while the pixmap keeps the full
    // 64.
    EXPECT_EQ(Pictures.Window(I).Width(), Size / Want[I].Scale);
    EXPECT_EQ(Pictures.Window(I).Height(), Size / Want[I].Scale);
    EXPECT_EQ(Pictures.Pixmap(I).Width(), Size);
    EXPECT_EQ(Pictures.Pixmap(I).Height(), Size);
  }
}

TEST_F(TrayIcon, EachPictureIsTheDockedWindowInASquareSlotOfItsSize) {
  for (const char* Display : {"LCD", "LEDRot"}) {
    SCOPED_TRACE(Display);
    StartDocked(Display);
    TTrayIconPictures Pictures(*Form1->ImageList2, *Form1->ImageList3);
    // New pictures have shown nothing yet, so the first Show must report a change.
    ASSERT_TRUE(Pictures.Show(9, 5, Form1->StyleIndex()));
    for (std::size_t I = 0; I < TTrayIconPictures::Sizes.size(); ++I) {
      const int Size = TTrayIconPictures::Sizes[I];
      SCOPED_TRACE(Size);
      const TBitmap Docked = DockedIn(Size);
      EXPECT_EQ(Form1->Scale(), Pictures.Arrangement(I).Scale);
      ExpectSamePixels(Pictures.Window(I), Docked);
    }
  }
}

TEST_F(TrayIcon, PixmapsAreExactBlocksInTheStylesColours) {
  StartDocked("LEDRot");
  TTrayIconPictures Pictures(*Form1->ImageList2, *Form1->ImageList3);
  // Walks one pixmap and maps each pixel back to its window pixel by dividing by the scale. The
  // windows are square, so Drawn is the limit in both directions; beyond it only transparent
  // pixels may follow.
  const auto Check = [&](int Style, std::size_t I) {
    const TBitmap& Window = Pictures.Window(I);
    const TIconPixmap& P = Pictures.Pixmap(I);
    const int Scale = Pictures.Arrangement(I).Scale, Drawn = Window.Width() * Scale;
    int Ink = 0, Panel = 0;
    for (int Y = 0; Y < P.Height(); ++Y)
      for (int X = 0; X < P.Width(); ++X) {
        const std::uint32_t Got = Argb(P, X, Y);
        if (X >= Drawn || Y >= Drawn) {
          ASSERT_EQ(Got, 0u) << X << "," << Y;
          continue;
        }
        ASSERT_EQ(Got, Opaque(Window.Pixel(X / Scale, Y / Scale))) << X << "," << Y;
        Ink += Got == Opaque(GlyphColors[Style].Ink);
        Panel += Got == Opaque(GlyphColors[Style].Panel);
      }
    // Digits and panel both there, each scaled pixel a whole block.
    EXPECT_GT(Ink, 0);
    EXPECT_GT(Panel, 0);
    // A window pixel becomes Scale * Scale equal pixels, so at 3x the count of ink pixels must
    // divide by 9.
    EXPECT_EQ(Ink % (Scale * Scale), 0);
  };
  for (int Style : {LEDRot, LCD}) {
    SCOPED_TRACE(Style);
    Pictures.Show(9, 5, Style);
    // These three cover the scales 2, 3 and 4. A size must be one of Sizes, or the index found
    // below would lie past the end.
    for (int Size : {48, 64, 128}) {
      SCOPED_TRACE(Size);
      const std::size_t I =
          std::find(TTrayIconPictures::Sizes.begin(), TTrayIconPictures::Sizes.end(), Size) -
          TTrayIconPictures::Sizes.begin();
      Check(Style, I);
    }
  }
  // 64 is no whole number of 3-pixel blocks: its last row and column are
  // the transparent ones.
  EXPECT_EQ(Pictures.Window(6).Width() * 3, 63);
}

TEST_F(TrayIcon, PicturesChangeOnlyWithTheMinuteOrTheStyle) {
  StartDocked("LCD");
  TTrayIconPictures Pictures(*Form1->ImageList2, *Form1->ImageList3);
  EXPECT_TRUE(Pictures.Differs(9, 5, LCD));
  EXPECT_TRUE(Pictures.Show(9, 5, LCD));
  // A copy, not a reference: the later calls of Show change the pixmap's bytes, and the end of the
  // test needs the first ones.
  const std::vector<std::uint8_t> At905 = Pictures.Pixmap(1).Bytes();
  // Differs only asks. It answered true before the first Show without using up the change, and
  // answers false once the same time and style are shown.
  EXPECT_FALSE(Pictures.Differs(9, 5, LCD));
  EXPECT_FALSE(Pictures.Show(9, 5, LCD));
  EXPECT_EQ(Pictures.Pixmap(1).Bytes(), At905);

  struct Step {
    int Hour, Minute, Style;
  };
  // A new minute, the same minute of another hour, another style: each a
  // new picture, and back to the first one shows it again.
  for (const Step& S : {Step{9, 6, LCD}, Step{10, 6, LCD}, Step{10, 6, LEDRot}, Step{9, 5, LCD}}) {
    SCOPED_TRACE(::testing::Message() << S.Hour << ":" << S.Minute << " style " << S.Style);
    const std::vector<std::uint8_t> Before = Pictures.Pixmap(1).Bytes();
    EXPECT_TRUE(Pictures.Differs(S.Hour, S.Minute, S.Style));
    EXPECT_TRUE(Pictures.Show(S.Hour, S.Minute, S.Style));
    EXPECT_NE(Pictures.Pixmap(1).Bytes(), Before);
  }
  // The bytes depend on hour, minute and style alone; nothing of the pictures in between is left
  // over.
  EXPECT_EQ(Pictures.Pixmap(1).Bytes(), At905);
}

// The alarm is given in minutes since midnight, so 23 * 60 + 59 reads "AL 23:59". Zero is an alarm
// at midnight and gets its line; only nullopt means none. Hour and day have no leading zero,
// minute and month have one.
TEST(TTrayToolTip, TimeDateAndTheAlarmWhereOneRings) {
  struct Case {
    TLocalTime Time;
    std::optional<int> Alarm;
    TTrayToolTip Want;
  };
  const Case Cases[] = {
      {{2027, 1, 5, 9, 5, 30, 0}, std::nullopt, {"9:05", "5.01.2027"}},
      {{2026, 12, 31, 23, 59, 0, 0}, 7 * 60, {"23:59", "31.12.2026\nAL 7:00"}},
      {{2027, 1, 10, 0, 0, 0, 0}, 0, {"0:00", "10.01.2027\nAL 0:00"}},
      {{2027, 1, 10, 12, 0, 0, 0}, 23 * 60 + 59, {"12:00", "10.01.2027\nAL 23:59"}},
  };
  for (const Case& C : Cases) {
    const TTrayToolTip Got = TTrayToolTip::For(C.Time, C.Alarm);
    EXPECT_EQ(Got.Title, C.Want.Title);
    EXPECT_EQ(Got.Description, C.Want.Description);
  }
}

}  // namespace
