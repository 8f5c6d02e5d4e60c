#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "dialogs/TForm3.h"
#include "forms/TMenuTracker.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class ContextMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("menu");
    std::ofstream(Folder / "Zorbula.ini") << "[Clock]\nUhrposX=400\nUhrposY=300\n";
    Application->SetExeName((Folder / "zorbula").string());
    Application->SetHelpFile("Zorbul.hlp");
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Application->CreateForm(Form3, AboutServices(), TAboutAddresses{});
    Form1->SetDialogs(TClockDialogs{nullptr, Form3});
  }
  void TearDown() override { fs::remove_all(Folder); }
  // The about box's services as the program hands them.
  TAboutServices AboutServices() {
    return {Shell,        Platform.Windows,    *Application,
            *Application, Application->Icon(), Form1->PopupMenu2};
  }

  // The captions of the menu as it opens, with its marks: "[x]" checked,
  // "(o)" chosen radio item, "~" greyed.
  static std::vector<std::string> Shown(TMenuTracker& T) {
    std::vector<std::string> Out;
    for (const TMenuRow& R : T.Rows()) {
      const TMenuItem& I = *R.Item;
      std::string Line = I.Checked() ? (I.RadioItem() ? "(o) " : "[x] ") : "";
      Out.push_back((I.Enabled() ? "" : "~") + Line + I.Caption());
    }
    return Out;
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
};

TEST_F(ContextMenu, ItemsMarksAndGroupsAsTheClockStarts) {
  // The Standard layout marks its item; that layout is another command's.
  Form1->Standard1->SetChecked(true);
  TMenuTracker T(*Form1->PopupMenu1);
  const std::vector<std::string> Want = {"&Wecker...",
                                         "&Uhr stellen...",
                                         "-",
                                         "[x] &Immer im Vordergrund",
                                         "&Analoguhr",
                                         "-",
                                         "(o) Standard",
                                         "&Mini",
                                         "In die &Taskleiste",
                                         "-",
                                         "(o) LCD -Display",
                                         "LCD -Display bel.",
                                         "LED -Display Grün",
                                         "LED -Display Rot",
                                         "LED -Punktmatrix",
                                         "Klappziffer -Display",
                                         "-",
                                         "&Hilfethehmen",
                                         "Inf&o...",
                                         "Online-U&pdate",
                                         "-",
                                         "Uhr &schließen"};
  EXPECT_EQ(Shown(T), Want);
  // Rows stack without gaps inside the border.
  EXPECT_EQ(T.Rows().front().Top, TMenuTracker::Border);
  EXPECT_EQ(T.Height(), 2 * TMenuTracker::Border + 17 * TMenuTracker::ItemHeight +
                            5 * TMenuTracker::SeparatorHeight);

  // A radio item excludes only its own group; check items stand alone.
  Form1->Mini1->SetChecked(true);
  Form1->Klappziffer1->SetChecked(true);
  Form1->Analoguhr1->SetChecked(true);
  Form1->Analoguhr1->SetEnabled(false);
  TMenuTracker After(*Form1->PopupMenu1);
  const std::vector<std::string> Marks = Shown(After);
  EXPECT_EQ(Marks[3], "[x] &Immer im Vordergrund");
  EXPECT_EQ(Marks[4], "~[x] &Analoguhr");
  EXPECT_EQ(Marks[6], "Standard");
  EXPECT_EQ(Marks[7], "(o) &Mini");
  EXPECT_EQ(Marks[10], "LCD -Display");
  EXPECT_EQ(Marks[15], "(o) Klappziffer -Display");
}

TEST_F(ContextMenu, CheckItemsAreCheckItemsCheckedOrNot) {
  // A tray host that draws the menu itself shows them with a check box.
  for (TMenuItem* Item : {Form1->ImmerimVordergrund1, Form1->Analoguhr1})
    EXPECT_TRUE(Item->CheckItem()) << Item->Caption();
  for (TMenuItem* Item : {Form1->Standard1, Form1->Info1}) EXPECT_FALSE(Item->CheckItem());
}

TEST_F(ContextMenu, KeysAndMouseMoveTheHighlightAndChoose) {
  TMenuTracker T(*Form1->PopupMenu1);
  EXPECT_EQ(T.Highlighted(), -1);
  // Arrows skip separators and wrap round.
  EXPECT_EQ(T.KeyDown(VK_UP), TMenuAction::Stay);
  EXPECT_EQ(T.HighlightedItem(), Form1->Schlieen1);
  T.KeyDown(VK_DOWN);
  EXPECT_EQ(T.HighlightedItem(), Form1->Wecker1);
  T.KeyDown(VK_DOWN);
  T.KeyDown(VK_DOWN);
  EXPECT_EQ(T.HighlightedItem(), Form1->ImmerimVordergrund1);
  T.KeyDown(VK_END);
  EXPECT_EQ(T.HighlightedItem(), Form1->Schlieen1);
  T.KeyDown(VK_HOME);
  EXPECT_EQ(T.HighlightedItem(), Form1->Wecker1);
  EXPECT_EQ(T.KeyDown(VK_RETURN), TMenuAction::Choose);
  EXPECT_EQ(T.Chosen(), Form1->Wecker1);
  EXPECT_EQ(T.KeyDown(VK_ESCAPE), TMenuAction::Close);
  EXPECT_EQ(T.KeyDown(VK_F1), TMenuAction::Help);

  // An access key in either case chooses its one item.
  TMenuTracker Keys(*Form1->PopupMenu1);
  EXPECT_EQ(Keys.Character('M'), TMenuAction::Choose);
  EXPECT_EQ(Keys.Chosen(), Form1->Mini1);
  EXPECT_EQ(Keys.Character('o'), TMenuAction::Choose);
  EXPECT_EQ(Keys.Chosen(), Form1->Info1);
  EXPECT_EQ(Keys.Character('q'), TMenuAction::Stay);

  // A greyed item takes the highlight but is not chosen.
  Form1->Analoguhr1->SetEnabled(false);
  TMenuTracker Grey(*Form1->PopupMenu1);
  EXPECT_EQ(Grey.Character('a'), TMenuAction::Stay);
  EXPECT_EQ(Grey.HighlightedItem(), Form1->Analoguhr1);
  EXPECT_EQ(Grey.KeyDown(VK_RETURN), TMenuAction::Stay);

  // The mouse: hover highlights, a separator and the outside highlight
  // nothing, a release over an item chooses it.
  const int W = 150;
  const TMenuRow& Mini = T.Rows()[7];
  T.MouseMove(10, Mini.Top + 1, W);
  EXPECT_EQ(T.HighlightedItem(), Form1->Mini1);
  T.MouseMove(10, T.Rows()[2].Top + 2, W);
  EXPECT_EQ(T.Highlighted(), -1);
  T.MouseMove(W + 5, Mini.Top + 1, W);
  EXPECT_EQ(T.Highlighted(), -1);
  EXPECT_EQ(T.MouseUp(10, T.Rows()[2].Top + 2, W), TMenuAction::Stay);
  EXPECT_EQ(T.MouseUp(W - 1, Mini.Top + Mini.Height - 1, W), TMenuAction::Choose);
  EXPECT_EQ(T.Chosen(), Form1->Mini1);
}

TEST_F(ContextMenu, AMenuNearTheScreenEdgeOpensToTheOtherSide) {
  EXPECT_EQ(TMenuTracker::Place(100, 50, 160, 400, 1024, 768), (TPoint{100, 50}));
  EXPECT_EQ(TMenuTracker::Place(900, 50, 160, 400, 1024, 768), (TPoint{740, 50}));
  EXPECT_EQ(TMenuTracker::Place(100, 700, 160, 400, 1024, 768), (TPoint{100, 300}));
  EXPECT_EQ(TMenuTracker::Place(100, 300, 160, 400, 1024, 500), (TPoint{100, 0}));
}

TEST_F(ContextMenu, F1OnAnItemShowsItsTopicOrTheWindowsOne) {
  Form1->SetHelpContext(7);
  struct Case {
    const char* Item;
    const char* Want;
  };
  const Case Cases[] = {
      {"Wecker1", "topic Zorbul.hlp 1"},
      {"Uhrstellen1", "topic Zorbul.hlp 2"},
      {"ImmerimVordergrund1", "topic Zorbul.hlp 3"},
      {"Analoguhr1", "topic Zorbul.hlp 8"},
      {"Standard1", "topic Zorbul.hlp 11"},
      {"Mini1", "topic Zorbul.hlp 9"},
      {"Taskleiste1", "topic Zorbul.hlp 10"},
      {"LEDRot1", "topic Zorbul.hlp 4"},
      {"Hilfethehmen1", "topic Zorbul.hlp 5"},
      {"Info1", "topic Zorbul.hlp 6"},
      {"OnlineUpdate1", "topic Zorbul.hlp 7"},
      {"Schlieen1", "topic Zorbul.hlp 222"},
      {nullptr, "topic Zorbul.hlp 7"},
  };
  // The menu is opened on a cell, as a right click does.
  Form1->PopupMenu1->SetPopupComponent(Form1->Image3);
  for (const Case& C : Cases) {
    Platform.Help.Requests.clear();
    const auto* Item = C.Item ? dynamic_cast<TMenuItem*>(Form1->FindComponent(C.Item)) : nullptr;
    Form1->PopupMenu1->ShowHelp(Item);
    EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{C.Want}) << (C.Item ? C.Item : "");
  }
  // With the menu closed, F1 shows the contents.
  Platform.Help.Requests.clear();
  Form1->HandleKeyDown(VK_F1, 0);
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"contents Zorbul.hlp"});
}

TEST_F(ContextMenu, OpensAtThePointerAndBelowTheButton) {
  Form1->HandleMouseDown(mbRight, 0, 30, 20, 433, 322);
  ASSERT_EQ(Platform.Popups.size(), 1u);
  EXPECT_EQ(Platform.Popups[0].Menu, Form1->PopupMenu1);
  EXPECT_EQ(Platform.Popups[0].X, 433);
  EXPECT_EQ(Platform.Popups[0].Y, 322);

  // The button is at (1, 1) in Panel2 at (1, 46), inside a 4 x 3 frame: its
  // bottom-left corner is 6, 60 in the window.
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  Host.Calls.clear();
  Form1->HandleMouseDown(mbLeft, 0, 8, 52, 0, 0);
  ASSERT_EQ(Platform.Popups.size(), 2u);
  EXPECT_EQ(Platform.Popups[1].X, 400 + 6);
  EXPECT_EQ(Platform.Popups[1].Y, 300 + 60);
  EXPECT_EQ(Platform.Popups[1].Menu->PopupComponent(), Form1->ExplorerButton1);
  EXPECT_EQ(Host.Calls, std::vector<std::string>{"BringToTop"});

  // Inside a panel the form's own place counts from the panel; the menu still
  // drops from where the button is on the screen.
  Form1->SetBounds(3, 0, 154, 69);
  Host.Reparented = true;
  Host.ReparentedOrigin = {900, 740};
  Form1->HandleMouseDown(mbLeft, 0, 8, 52, 0, 0);
  ASSERT_EQ(Platform.Popups.size(), 3u);
  EXPECT_EQ(Platform.Popups[2].X, 906);
  EXPECT_EQ(Platform.Popups[2].Y, 800);
  // A right click on the button opens the menu at the pointer.
  Form1->HandleMouseDown(mbRight, 0, 8, 52, 910, 795);
  ASSERT_EQ(Platform.Popups.size(), 4u);
  EXPECT_EQ(Platform.Popups[3].X, 910);
  EXPECT_EQ(Platform.Popups[3].Y, 795);
}

TEST_F(ContextMenu, SettingTheClockStartsTheFirstInstalledTool) {
  Form1->Uhrstellen1->Click();
  EXPECT_TRUE(Shell.Started.empty());
  Shell.Programs = {"time-admin", "kcmshell5", "lxqt-admin-time"};
  Form1->Uhrstellen1->Click();
  ASSERT_EQ(Shell.Started.size(), 1u);
  EXPECT_EQ(Shell.Started[0], (std::vector<std::string>{"kcmshell5", "clock"}));
  Shell.Programs.insert("gnome-control-center");
  Form1->Uhrstellen1->Click();
  EXPECT_EQ(Shell.Started.back(), (std::vector<std::string>{"gnome-control-center", "datetime"}));
  EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(ContextMenu, HelpAboutAndClose) {
  Form1->Hilfethehmen1->Click();
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"contents Zorbul.hlp"});

  // The box is shown over a clock that is no longer topmost, and the clock is
  // put back on top after it.
  TFormStyle WhileShown = fsStayOnTop;
  Form3->OnShow = [&](TObject*) { WhileShown = Form1->FormStyle(); };
  Form1->Info1->Click();
  EXPECT_EQ(WhileShown, fsNormal);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  EXPECT_EQ(Platform.HostOf(*Form3)->Calls.back(), "UpdateVisible");

  // With stay-on-top switched off it stays a normal window.
  Form1->inifile->WriteString("Clock", "Status", "Back");
  Form1->Info1->Click();
  EXPECT_EQ(Form1->FormStyle(), fsNormal);

  Form1->Schlieen1->Click();
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
