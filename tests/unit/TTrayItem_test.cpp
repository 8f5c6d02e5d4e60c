/*
 * Runs the whole form with a fake tray item service and checks how the taskbar layout is shown:
 * docked in a system tray, as an item of a tray host, or as the Mini window where neither is
 * there. A test writes the settings file and creates the form through Start, then drives it by
 * menu clicks, by ticks at a chosen time and by calling the handler the form registered with the
 * item. What the form sends is read from the lists the fakes record. Those lists live as long as
 * the fixture and grow over several starts, so tests compare counts or look at the last entry.
 */
#include "clock/TTrayItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FakeNotificationService.h"
#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "FakeTrayItemService.h"
#include "clock/TForm1.h"
#include "clock/TTrayIconPictures.h"
#include "dialogs/TForm2.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class TrayItem : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("trayitem");
    Application->SetExeName((Folder / "zorbula").string());
    // Reads the fixture's Time at each call, so a test moves the clock by changing that member.
    SetNowFunction([this] { return Time; });
  }
  void TearDown() override {
    delete Form1;
    Form1 = nullptr;
    ResetNowFunction();
    fs::remove_all(Folder);
  }
  // Writes the settings before the form is created, since the form takes its layout, position and
  // alarm from them at the start. An earlier form is deleted first, so a test may start again with
  // other settings; Item and Notes keep what they recorded.
  void Start(const std::string& Ini = "[Clock]\nStyle=Taskbar\nUhrposX=100\nUhrposY=50\n") {
    delete Form1;
    std::ofstream(Folder / "Zorbula.ini") << Ini;
    TClockServices S = ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                     Platform.Windows, SystemTimerServices());
    S.TrayItem = &Item;
    S.Notifications = &Notes;
    Application->CreateForm(Form1, S);
  }
  long Count(const std::string& Call) const {
    return std::count(Item.Calls.begin(), Item.Calls.end(), Call);
  }
  long Docks() const {
    // A form without a host window in the fake platform counts as never docked.
    const FakeWindowHost* Host = Platform.HostOf(*Form1);
    return Host ? std::count(Host->Calls.begin(), Host->Calls.end(), "DockInTray") : 0;
  }
  // The clock's second's handler at Hour:Minute:Second, as a tick calls it.
  void TickAt(int Hour, int Minute, int Second) {
    // The time must be set before the handler runs, because the handler's argument carries only
    // the second; hour and minute come from the time function. The date stays as it was.
    Time.Hour = Hour;
    Time.Minute = Minute;
    Time.Second = Second;
    Form1->AMClock1Second(nullptr, static_cast<Word>(Second));
  }
  // The default tells a key that was never stored from one stored with some value.
  std::string Stored(const char* Key) { return Form1->inifile->ReadString("Clock", Key, "<none>"); }

  // Starts at second 30, so the first ticks of a test can go on at 31 within the same minute.
  TLocalTime Time{2027, 1, 5, 9, 5, 30, 0};
  FakeSoundService Sound;
  FakeTrayItemService Item;
  FakeNotificationService Notes;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
};

TEST_F(TrayItem, TheHostHearsOfTheTaskbarLayoutsMarkOnceTheItemIsShown) {
  // Started in the layout, as the host draws the menu: its radio item is the
  // taskbar's, not the Mini layout's the way there passes through.
  Start();
  ASSERT_TRUE(Item.Offered());
  // Searches the captions the fake host noted as checked; they keep the ampersand of the menu's
  // shortcut letter.
  const auto Has = [&](const char* Caption) {
    return std::find(Item.Checked.begin(), Item.Checked.end(), Caption) != Item.Checked.end();
  };
  EXPECT_TRUE(Has("In die &Taskleiste"));
  EXPECT_FALSE(Has("&Mini"));
}

TEST_F(TrayItem, TheTaskbarLayoutChoosesBetweenTheSystemTrayTheItemAndMini) {
  struct Case {
    const char* Name;
    // The first three say what the desktop offers, the next three what must come of it. A real
    // system tray wins even over a host, a proxy tray gives way to a host but is used when there
    // is none, and with neither the form falls back to Mini and shows one message box.
    bool XEmbedTray, Proxy, Host;
    bool Item, Docked, Notice;
  };
  const Case Cases[] = {
      {"system tray, host", true, false, true, false, true, false},
      {"system tray, no host", true, false, false, false, true, false},
      {"proxy tray, host", true, true, true, true, false, false},
      {"proxy tray, no host", true, true, false, false, true, false},
      {"none, host", false, false, true, true, false, false},
      {"none, no host", false, false, false, false, false, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Platform.TrayPresent = C.XEmbedTray;
    Platform.Windows.TrayIsProxy = C.Proxy;
    // The form goes before Item is replaced, as it was given a pointer to it. Form1 must then be
    // null, because Start deletes it once more.
    delete Form1;
    Form1 = nullptr;
    Item = FakeTrayItemService{};
    Item.Running = C.Host;
    Platform.Boxes.Boxes.clear();
    Start();
    EXPECT_EQ(Item.Offered(), C.Item);
    // A call to dock is not enough: the layout must also be the checked one, and no item may be
    // offered beside it.
    EXPECT_EQ(Docks() > 0 && Form1->Taskleiste1->Checked() && !Item.Offered(), C.Docked);
    EXPECT_EQ(Platform.Boxes.Boxes.size(), C.Notice ? 1u : 0u);
    // Falling back to Mini does not overwrite the stored wish, so the taskbar layout is still the
    // one asked for.
    EXPECT_EQ(Stored("Style"), "Taskbar");
    if (C.Item) {
      // The host shows the clock: the window stays hidden, and nothing
      // follows a slot it has not got.
      EXPECT_TRUE(Form1->Taskleiste1->Checked());
      EXPECT_FALSE(Form1->Visible());
      EXPECT_FALSE(Form1->Timer1->Enabled());
      EXPECT_EQ(Count("SetIcon"), 1);
      EXPECT_EQ(Count("SetToolTip"), 1);
    }
    if (C.Notice) {
      EXPECT_TRUE(Form1->Mini1->Checked() && Form1->Visible());
    }
  }
}

TEST_F(TrayItem, APanelsClockAreaComesBeforeTheItem) {
  // The three windows are nested, each the parent of the next, and the form has to find the
  // innermost one.
  const TWindowHandle Tray = Platform.Windows.AddWindow("Shell_TrayWnd", "");
  const TWindowHandle Notify = Platform.Windows.AddWindow("TrayNotifyWnd", "", Tray);
  const TWindowHandle Area = Platform.Windows.AddWindow("TrayClockWClass", "", Notify);
  Platform.Windows.Windows[Area].Width = 60;
  Platform.Windows.Windows[Area].Height = 22;
  Start();
  EXPECT_EQ(Form1->trayclock(), Area);
  // Not a single call reaches the item, although the fake could have taken it.
  EXPECT_TRUE(Item.Calls.empty());
}

TEST_F(TrayItem, LeavingTheLayoutTakesTheItemAwayAndBringsTheWindowBack) {
  Start();
  ASSERT_TRUE(Item.Offered());
  Form1->Standard1->Click();
  EXPECT_FALSE(Item.Offered());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1->Width(), TForm1::StandardWidth);
  // The position from the settings Start writes by default, UhrposX=100 and UhrposY=50.
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Form1->Top(), 50);
  // A tick after that sends nothing.
  const std::size_t Calls = Item.Calls.size();
  // A new minute on purpose: with the item still offered this tick would send an icon, so silence
  // proves that it is gone.
  TickAt(9, 6, 0);
  EXPECT_EQ(Item.Calls.size(), Calls);
}

TEST_F(TrayItem, AHostThatGoesAndComesBackTakesTheClockAgain) {
  Start();
  ASSERT_TRUE(Item.Offered());
  // A panel restart: a free Mini window meanwhile, the layout still wanted,
  // and the item stays offered for the host to find again.
  Item.Handler->TrayItemHostChanged(false);
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1->Left(), 100);
  EXPECT_EQ(Stored("Style"), "Taskbar");
  EXPECT_EQ(Count("Hide"), 0);
  ITrayItemHandler* Handler = Item.Handler;
  // The handler stays registered while the host is away, as the host's return is reported through
  // it.
  ASSERT_NE(Handler, nullptr);
  const long Icons = Count("SetIcon");

  Handler->TrayItemHostChanged(true);
  EXPECT_TRUE(Form1->Taskleiste1->Checked());
  EXPECT_FALSE(Form1->Visible());
  // The time has not moved since the start, yet the icon is sent again: the returning host gets
  // one even though the picture is the same.
  EXPECT_EQ(Count("SetIcon"), Icons + 1);
  EXPECT_EQ(Count("Show"), 1);  // the item was offered all along

  // Gone again, and the user picks Standard meanwhile: the host's return
  // takes the item away and leaves the window.
  Handler->TrayItemHostChanged(false);
  Form1->Standard1->Click();
  Handler->TrayItemHostChanged(true);
  EXPECT_EQ(Count("Hide"), 1);
  EXPECT_TRUE(Form1->Standard1->Checked());
  EXPECT_TRUE(Form1->Visible());
}

TEST_F(TrayItem, TheIconAndToolTipGoOnceAMinuteAndWithTheStyle) {
  Start();
  ASSERT_EQ(Item.Icons.size(), 1u);
  // Every size, with the pictures' bytes.
  ASSERT_EQ(Item.Icons[0].size(), TTrayIconPictures::Sizes.size());
  for (std::size_t I = 0; I < Item.Icons[0].size(); ++I) {
    const TTrayIconPixmap& P = Item.Icons[0][I];
    EXPECT_EQ(P.Width, TTrayIconPictures::Sizes[I]);
    EXPECT_EQ(P.Height, TTrayIconPictures::Sizes[I]);
    // Four bytes to a pixel, so the 22 x 22 picture has 1936.
    EXPECT_EQ(P.Argb.size(), static_cast<std::size_t>(P.Width * P.Height * 4));
  }
  // The remaining 29 seconds of the minute send neither an icon nor a tool tip.
  for (int S = 31; S < 60; ++S) TickAt(9, 5, S);
  EXPECT_EQ(Item.Icons.size(), 1u);
  EXPECT_EQ(Item.ToolTips.size(), 1u);
  TickAt(9, 6, 0);
  ASSERT_EQ(Item.Icons.size(), 2u);
  ASSERT_EQ(Item.ToolTips.size(), 2u);
  EXPECT_EQ(Item.ToolTips.back().Title, "9:06");
  // The first index is the sending, the second the size; 1 is the 22 pixel picture.
  EXPECT_NE(Item.Icons[1][1].Argb, Item.Icons[0][1].Argb);
  for (int S = 1; S < 60; ++S) TickAt(9, 6, S);
  EXPECT_EQ(Item.Icons.size(), 2u);

  // Another display style: new pictures at once, in the same minute.
  Form1->LEDRot1->Click();
  // The click alone sends the new icon; no tick comes in between.
  ASSERT_EQ(Item.Icons.size(), 3u);
  EXPECT_NE(Item.Icons[2][1].Argb, Item.Icons[1][1].Argb);
}

TEST_F(TrayItem, TheToolTipNamesTheAlarmWhileOneIsSet) {
  Start();
  ASSERT_EQ(Item.ToolTips.size(), 1u);
  EXPECT_EQ(Item.ToolTips[0].Title, "9:05");
  EXPECT_EQ(Item.ToolTips[0].Text, "5.01.2027");
  Start("[Clock]\nStyle=Taskbar\n[Wecker]\nStunde=07\nMinute=00\nAktiv=1\n");
  // The second start adds to the same list, so the newest tool tip is the last entry. The hour
  // stored as 07 is shown without its zero.
  EXPECT_EQ(Item.ToolTips.back().Text, "5.01.2027\nAL 7:00");
  // An alarm switched off shows none.
  Start("[Clock]\nStyle=Taskbar\n[Wecker]\nStunde=07\nMinute=00\nAktiv=0\n");
  EXPECT_EQ(Item.ToolTips.back().Text, "5.01.2027");
}

TEST_F(TrayItem, AClickOpensTheAlarmDialogAndTheMenuOpensWhereAsked) {
  Start();
  // Start has to come first: the dialog's services use the opened Settings and a menu of Form1.
  Application->CreateForm(
      Form2,
      TAlarmDialogServices{*Settings, TSoundFolder(Application->FileLocations().SoundFolders),
                           Sound, *Application, Form1->PopupMenu2});
  Form1->SetDialogs(TClockDialogs{Form2});
  std::vector<TForm*> Modal;
  // Notes which form was opened and closes it at once with a result, so the modal call returns and
  // the test can go on.
  Platform.WhileModal = [&Modal](TForm& F) {
    Modal.push_back(&F);
    F.SetModalResult(mrCancel);
  };
  Item.Handler->TrayItemActivated();
  EXPECT_EQ(Modal, std::vector<TForm*>{Form2});

  Item.Handler->TrayItemMenuAsked(700, 20);
  Platform.Windows.Pointer = TPoint{300, 400};
  // -1, -1 stands for a host that names no position; the menu then opens at the pointer.
  Item.Handler->TrayItemMenuAsked(-1, -1);
  // Nowhere known: the primary monitor's middle.
  Platform.Windows.Pointer.reset();
  Item.Handler->TrayItemMenuAsked(-1, -1);
  ASSERT_EQ(Platform.Popups.size(), 3u);
  // The last one is the middle of the fake's 1024 x 768 monitor.
  const TPoint Want[] = {{700, 20}, {300, 400}, {512, 384}};
  for (std::size_t I = 0; I < 3; ++I) {
    EXPECT_EQ(Platform.Popups[I].Menu, Form1->PopupMenu1);
    EXPECT_EQ((TPoint{Platform.Popups[I].X, Platform.Popups[I].Y}), Want[I]);
  }
  // TearDown deletes only Form1, so the dialog is deleted here, while the menu and the settings it
  // was given still exist.
  delete Form2;
  Form2 = nullptr;
}

TEST_F(TrayItem, TheHostHearsOfTheMenusChangesAfterACommand) {
  Start("[Clock]\nStyle=Taskbar\nStatus=Top\n");
  ASSERT_TRUE(Form1->ImmerimVordergrund1->Checked());
  // Drops the calls made while starting, so the comparison below proves that the command causes
  // exactly one MenuChanged and no new icon.
  Item.Calls.clear();
  Form1->ImmerimVordergrund1->Click();
  EXPECT_FALSE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_EQ(Stored("Status"), "Back");
  EXPECT_EQ(Item.Calls, std::vector<std::string>{"MenuChanged"});
}

TEST_F(TrayItem, ARingingAlarmIsShownAsANotification) {
  // The Mini layout shows that the notification does not depend on the tray item.
  Start("[Clock]\nStyle=Mini\n[Wecker]\nStunde=07\nMinute=30\nAktiv=1\n");
  // One second too early: the alarm must wait for its own minute.
  TickAt(7, 29, 59);
  EXPECT_TRUE(Notes.Notes.empty());
  TickAt(7, 30, 0);
  ASSERT_EQ(Notes.Notes.size(), 1u);
  EXPECT_EQ(Notes.Notes[0].Summary, "Zorbula");
  EXPECT_EQ(Notes.Notes[0].Body, "Der Wecker klingelt: Es ist 7:30 Uhr.");
  EXPECT_EQ(Notes.Notes[0].Seconds, 60);
  EXPECT_GT(Notes.Notes[0].IconWidth, 0);
  EXPECT_EQ(Sound.Played.size(), 1u);
  // Once in its minute, as the sound.
  TickAt(7, 30, 1);
  EXPECT_EQ(Notes.Notes.size(), 1u);
}

TEST_F(TrayItem, WithoutServicesTheClockRingsAndFallsBackAsBefore) {
  delete Form1;
  std::ofstream(Folder / "Zorbula.ini")
      << "[Clock]\nStyle=Taskbar\n[Wecker]\nStunde=07\nMinute=30\n";
  // The services go in without TrayItem and Notifications, and the form has to do without them:
  // Mini with one message box, and an alarm that is only heard. The settings above leave out
  // Aktiv, and the alarm still rings, so a missing key counts as switched on.
  Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                               Platform.Windows, SystemTimerServices()));
  EXPECT_TRUE(Form1->Mini1->Checked());
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
  TickAt(7, 30, 0);
  EXPECT_EQ(Sound.Played.size(), 1u);
  EXPECT_TRUE(Notes.Notes.empty());
}

}  // namespace
