/*
 * Drives the about box against fakes of the platform, the shell and the sound service, then reads
 * what the fakes recorded: help requests, opened addresses, popups and cursor changes. The fixture
 * builds the clock window first and the box second, because the box's services include a menu of
 * that window. User actions enter through the form's mouse handlers or the fake window host,
 * mostly from a callback that runs while the box is modal. Help mode is shared state that shows in
 * the application's cursor: a click on Image5 turns it on, and the tests follow which presses end
 * it. The last test renders the box into a bitmap and samples pixels.
 */
#include "dialogs/TForm3.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "components/TGradientFill.h"
#include "forms/TBitmap.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TPopupMenu.h"
#include "forms/TShape.h"
#include "platform/os/PosixTextFileStorage.h"
#include "resources/ProgramIcon.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The two numbers reappear as the underline lengths in the pixel test: 100 pixels from 85 to 184
// under the homepage link, 90 from 210 to 299 under the mail link.
const TAboutAddresses Addresses{"www.maker.example", "http://www.maker.example/",
                                "mail@maker.example", 100, 90};

// The about box as the program creates it: after the clock window, whose
// help menu its links carry, with the program's icon set.
class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("about");
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before the settings are opened further down.
    std::ofstream(Folder / "Zorbula.ini") << "[Clock]\nUhrposX=400\nUhrposY=300\n";
    Application->SetExeName((Folder / "zorbula").string());
    Application->SetHelpFile("Zorbul.hlp");
    Application->SetIcon(MakeProgramIcon(32));
    // Form1 has to exist before the next form is created, since AboutServices reads
    // Form1->PopupMenu2. The icon is set earlier for the same reason: AboutServices also passes
    // Application->Icon().
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Application->CreateForm(Form3, AboutServices(), Addresses);
  }
  void TearDown() override { fs::remove_all(Folder); }
  // The about box's services as the program hands them.
  TAboutServices AboutServices() {
    return {Shell,        Platform.Windows,    *Application,
            *Application, Application->Icon(), Form1->PopupMenu2};
  }

  // Shows the box modally; While plays the user until it returns.
  void ShowWhile(std::function<void()> While) {
    // The callback is captured by value because the platform keeps it after this function returns.
    // It stays installed until the next call replaces it, so the references a test captures must
    // outlive the ShowModal below.
    Platform.WhileModal = [While](TForm&) { While(); };
    Form3->ShowModal();
  }
  // A press and release of Button in the middle of the control.
  static void Click(TControl* C, TMouseButton Button = mbLeft) {
    // Adds half the control's size to its origin in the window, so the form itself has to find the
    // control under the point. A control covered at its centre by another one would not get the
    // press.
    const TPoint O = C->WindowOrigin();
    const int X = O.X + C->Width() / 2, Y = O.Y + C->Height() / 2;
    Form3->HandleMouseDown(Button, 0, X, Y, X, Y);
    Form3->HandleMouseUp(Button, 0, X, Y);
  }
  static bool HelpMode() { return Application->Cursor() == crHelp; }

  FakeSoundService Sound;
  FakeShellService Shell;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  fs::path Folder;
};

TEST_F(AboutBox, FirstShowingCentredLaterOnesAtTheFixedOffset) {
  struct Case {
    TRect Monitor;
    int Scale;
    TPoint First, Later;
  };
  // On the 1024 by 768 monitor the first showing is centred: (1024 - 353) / 2 = 335 and (768 -
  // 311) / 2 = 228, rounded down. Later ones start 172 left of and 157 above the monitor's middle:
  // 512 - 172 = 340 and 384 - 157 = 227. At scale 2 these become 344 and 314, so 1920 - 344 = 1576
  // and 1080 - 314 = 766.
  const Case Cases[] = {
      {TRect::Bounds(0, 0, 1024, 768), 1, {335, 228}, {340, 227}},
      // An odd size and a monitor that does not start at the origin.
      {TRect::Bounds(100, 50, 1365, 767), 1, {606, 278}, {610, 276}},
      // At twice the size the window and the offset are twice as large;
      // places stay screen pixels.
      {TRect::Bounds(0, 0, 3840, 2160), 2, {1567, 769}, {1576, 766}},
  };
  for (const Case& C : Cases) {
    Application->SetScale(C.Scale);
    // A new box for each case, because the centred place is expected only for the first showing of
    // an instance. The scale is set before it is created.
    Application->CreateForm(Form3, AboutServices(), Addresses);
    Platform.Windows.Primary = C.Monitor;
    Form3->ShowModal();
    EXPECT_EQ(Form3->BoundsRect(), TRect::Bounds(C.First.X, C.First.Y, 353, 311));
    // The size comes back from the card whatever it was.
    Form3->SetBounds(0, 0, 100, 80);
    Form3->ShowModal();
    EXPECT_EQ(Form3->BoundsRect(), TRect::Bounds(C.Later.X, C.Later.Y, 353, 311));
    // The third showing must land where the second did, which proves that the offset is not added
    // up from one showing to the next.
    Form3->ShowModal();
    EXPECT_EQ(Form3->BoundsRect(), TRect::Bounds(C.Later.X, C.Later.Y, 353, 311));
  }
}

TEST_F(AboutBox, LinksFollowTheirTargetsOrShowTheirPopupInHelpMode) {
  struct Case {
    // A pointer to member, so the table names the label and Form3 is looked up only when the case
    // runs.
    TLabel* TForm3::*Link;
    bool InHelpMode;
    std::string Help, Opened;
  };
  const Case Cases[] = {
      {&TForm3::Label20, false, "", "http://www.maker.example/"},
      {&TForm3::Label20, true, "popup Zorbul.hlp 11", ""},
      {&TForm3::Label19, false, "", "mailto:mail@maker.example"},
      {&TForm3::Label19, true, "popup Zorbul.hlp 12", ""},
      {&TForm3::Label12, false, "keyword Zorbul.hlp LIZENZ", ""},
      {&TForm3::Label12, true, "keyword Zorbul.hlp LIZENZ", ""},
  };
  for (const Case& C : Cases) {
    // The fakes collect requests over the whole test; without clearing them a case would also see
    // those of the cases before it.
    Platform.Help.Requests.clear();
    Shell.Opened.clear();
    ShowWhile([&] {
      if (C.InHelpMode) Click(Form3->Image5);
      // A failing ASSERT leaves only this lambda. The modal call still returns and the checks
      // after it still run.
      ASSERT_EQ(HelpMode(), C.InHelpMode);
      Click(Form3->*C.Link);
      EXPECT_FALSE(HelpMode());
      EXPECT_TRUE(Form3->Visible());
    });
    const std::string Name = (Form3->*C.Link)->Name() + (C.InHelpMode ? " in help mode" : "");
    EXPECT_EQ(Platform.Help.Requests,
              C.Help.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Help})
        << Name;
    EXPECT_EQ(Shell.Opened,
              C.Opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{C.Opened})
        << Name;
  }
}

TEST_F(AboutBox, HelpModeIsTheCursorOfEveryWindowUntilThePressOnTheCardEndsIt) {
  ShowWhile([&] {
    Click(Form3->Image5);
    EXPECT_TRUE(HelpMode());
    // Exactly one cursor change has reached the platform so far.
    EXPECT_EQ(Platform.Cursors, std::vector<TCursor>{crHelp});
    // The link's underline is no link: the mode stays.
    Click(Form3->Shape4);
    EXPECT_TRUE(HelpMode());
    // The card and everything printed on it end the mode with no other effect.
    for (TControl* C : std::vector<TControl*>{Form3->Shape1, Form3->GradientFill1, Form3->Label8,
                                              Form3->Label9, Form3->Label4, Form3->Image1}) {
      // From the second pass on this click is needed because the press before it ended the mode.
      // The right button is used next to show that the card does not insist on the left one.
      Click(Form3->Image5);
      Click(C, mbRight);
      EXPECT_FALSE(HelpMode()) << C->Name();
    }
    EXPECT_TRUE(Form3->Visible());
  });
  EXPECT_TRUE(Platform.Help.Requests.empty());
  EXPECT_TRUE(Shell.Opened.empty());
  EXPECT_TRUE(Platform.Popups.empty());
}

TEST_F(AboutBox, EscOrAnyPressOnTheCrossClosesAndEndsHelpMode) {
  // Other keys do nothing; Esc closes, also out of help mode.
  ShowWhile([&] {
    Click(Form3->Image5);
    FakeWindowHost& Host = *Platform.HostOf(*Form3);
    Host.UserPresses('A');
    Host.UserPresses(VK_RETURN);
    EXPECT_EQ(Form3->ModalResult(), mrNone);
    EXPECT_TRUE(HelpMode());
    Host.UserPresses(VK_ESCAPE);
  });
  EXPECT_FALSE(Form3->Visible());
  EXPECT_FALSE(HelpMode());
  // Two entries in all: the keys pressed before Esc caused no cursor change, and closing put the
  // default cursor back once.
  EXPECT_EQ(Platform.Cursors, (std::vector<TCursor>{crHelp, crDefault}));

  // The box is shown again for each button, as the press on the cross closes it.
  for (TMouseButton Button : {mbLeft, mbRight, mbMiddle}) {
    ShowWhile([&] {
      Click(Form3->Image5);
      Click(Form3->Image3, Button);
    });
    EXPECT_FALSE(Form3->Visible()) << Button;
    EXPECT_FALSE(HelpMode()) << Button;
  }
}

// The menu belongs to the clock window but serves the label it was popped up for: choosing
// Direckthilfe1 must ask for that label's topic. Label12 yields topic 0 here, although a left
// click on it makes a keyword request.
TEST_F(AboutBox, LinksOfferTheClockWindowsWhatsThisMenuWithTheirOwnTopics) {
  const std::pair<TLabel*, std::string> Links[] = {{Form3->Label20, "popup Zorbul.hlp 11"},
                                                   {Form3->Label19, "popup Zorbul.hlp 12"},
                                                   {Form3->Label12, "popup Zorbul.hlp 0"}};
  for (const auto& [Link, Topic] : Links) {
    Platform.Popups.clear();
    Platform.Help.Requests.clear();
    Click(Link, mbRight);
    // Has to be an ASSERT, since the next line indexes the first popup.
    ASSERT_EQ(Platform.Popups.size(), 1u) << Link->Name();
    ASSERT_EQ(Platform.Popups[0].Menu, Form1->PopupMenu2);
    Form1->Direckthilfe1->Click();
    EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{Topic});
  }
  EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(AboutBox, CardStripTabGlyphsIconAndUnderlines) {
  // The bitmap has exactly the size of the box, so the last valid pixel is (352, 310). The form is
  // rendered straight into it without being shown.
  TBitmap Card(353, 311, clNone);
  Form3->Render(Card, TRect{0, 0, 353, 311});
  const TColor White = RGB(255, 255, 255), Black = RGB(0, 0, 0), Blue = RGB(0, 0, 255);
  struct Case {
    int X, Y;
    TColor Want;
    const char* What;
  };
  // The points come in pairs on both sides of an edge, so a shift by one pixel fails. The strip
  // fills columns 1 to 70 inside the one-pixel frame, hence white at 71. Column 36 of the card is
  // column 35 of the gradient, where the gradient's own test expects the same colour.
  const Case Cases[] = {
      {0, 0, Black, "card frame, top left"},
      {352, 310, Black, "card frame, bottom right"},
      {0, 200, Black, "frame left of the strip"},
      {1, 1, RGB(179, 209, 255), "strip, left edge"},
      {36, 300, RGB(218, 232, 255), "strip, middle band"},
      {70, 150, White, "strip, right edge"},
      {71, 150, White, "card"},
      {306, 1, Black, "tab, top left"},
      {306, 17, White, "left of the slant, bottom row"},
      {322, 17, Black, "slant, bottom row"},
      {351, 17, Black, "tab, bottom right"},
      {344, 8, White, "cross, middle"},
      {338, 2, Black, "cross, corner"},
      {329, 12, White, "question mark, dot"},
      {323, 2, Black, "question mark, corner"},
      {37, 42, RGB(220, 30, 30), "icon, centre"},
      {85, 282, Blue, "homepage underline, start"},
      {184, 282, Blue, "homepage underline, as long as its link"},
      {185, 282, White, "after the homepage underline"},
      {210, 282, Blue, "e-mail underline, start"},
      {299, 282, Blue, "e-mail underline, as long as its link"},
      {300, 282, White, "after the e-mail underline"},
      {160, 252, Blue, "terms underline, start"},
      {267, 252, Blue, "terms underline, end"},
      {268, 252, White, "after the terms underline"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Card.Pixel(C.X, C.Y), C.Want) << C.What;
  // The icon sits on the strip, which shows through the corners of its face.
  EXPECT_EQ(Card.Pixel(22, 27), Card.Pixel(22, 26));
}

}  // namespace
