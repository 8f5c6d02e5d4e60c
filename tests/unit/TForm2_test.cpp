// The alarm dialog, shown modally over the clock window, with the time and
// the sound replaced and the user played at the controls' peers.
#include "dialogs/TForm2.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/FileSizeLimit.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class AlarmDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("form2");
    Application->SetExeName((Folder / "zorbula").string());
    Application->SetHelpFile("Zorbul.hlp");
    // Second 30: the clock's own alarm check stays out of the way.
    SetNowFunction([] { return TLocalTime{2024, 3, 5, 12, 0, 30, 0}; });
  }
  void TearDown() override {
    ResetNowFunction();
    fs::remove_all(Folder);
  }

  // The clock window and the dialog, with these sound files in the folder
  // and this settings file (none for null).
  void Start(const char* IniText, std::initializer_list<const char*> Files = {}) {
    for (const char* F : Files) std::ofstream(Folder / F) << "RIFF";
    if (IniText) WriteIni(IniText);
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Form1->AMClock1->SetEnabled(false);
    Application->CreateForm(
        Form2,
        TAlarmDialogServices{*Settings, TSoundFolder(Application->FileLocations().SoundFolders),
                             Sound, *Application, Form1->PopupMenu2});
    Form1->SetDialogs(TClockDialogs{Form2});
    Sound.Played.clear();
  }
  void WriteIni(const std::string& Text) { std::ofstream(Folder / "Zorbula.ini") << Text; }
  std::string ReadIni() const {
    std::ifstream In(Folder / "Zorbula.ini");
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  // Shows the dialog and runs User while it is up; the dialog must be closed
  // by then.
  void WhileShown(const std::function<void(FakeWindowHost&)>& User) {
    bool Ran = false;
    Platform.WhileModal = [&](TForm& Form) {
      Ran = true;
      User(*Platform.HostOf(Form));
      EXPECT_NE(Form.ModalResult(), mrNone) << "the dialog is still open";
      // Ends a showing the user left open, so that the test goes on.
      Form.Close();
    };
    // As the clock's command opens it, which shows the alarm stored by OK.
    Form1->Wecker1Click(nullptr);
    Platform.WhileModal = nullptr;
    EXPECT_TRUE(Ran);
  }
  // The Wecker keys as the dialog wrote them, e.g. "07:05 Glocke.wav 1 0".
  std::string Stored() {
    const TIniFile Ini((Folder / "Zorbula.ini").string(), Storage);
    return Ini.ReadString("Wecker", "Stunde", "?") + ":" + Ini.ReadString("Wecker", "Minute", "?") +
           " " + Ini.ReadString("Wecker", "Sound", "?") + " " +
           Ini.ReadString("Wecker", "Aktiv", "?") + " " +
           Ini.ReadString("Wecker", "AktivMode", "?");
  }
  static bool AlarmShown() { return Form1->Image11->Picture().HasBitmap(); }
  static int IndexOf(const std::string& Item) {
    for (int I = 0; I < Form2->ComboBox1->Items().Count(); ++I)
      if (Form2->ComboBox1->Items()[I] == Item) return I;
    return -1;
  }
  static std::vector<std::string> Items() {
    std::vector<std::string> R;
    for (int I = 0; I < Form2->ComboBox1->Items().Count(); ++I)
      R.push_back(Form2->ComboBox1->Items()[I]);
    return R;
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
};

TEST_F(AlarmDialog, ControlsSitAtTheirPlacesWithTheirHelpNumbers) {
  Start(nullptr);
  EXPECT_EQ(Form2->ClientWidth(), 326);
  EXPECT_EQ(Form2->ClientHeight(), 191);
  EXPECT_EQ(Form2->BorderStyle(), bsDialog);
  EXPECT_EQ(Form2->Position(), poScreenCenter);
  struct Case {
    TControl* Control;
    TRect Bounds;
    int Help;
    TPopupMenu* Menu;
  };
  TPopupMenu* Help = Form1->PopupMenu2;
  const Case Cases[] = {
      {Form2->Panel1, TRect::Bounds(20, 23, 52, 15), 31, Help},
      {Form2->Edit1, TRect::Bounds(76, 20, 30, 21), 31, Help},
      {Form2->UpDown1, TRect::Bounds(106, 20, 15, 21), 31, Help},
      {Form2->Panel2, TRect::Bounds(130, 23, 47, 16), 32, Help},
      {Form2->Edit2, TRect::Bounds(180, 20, 30, 21), 32, Help},
      {Form2->UpDown2, TRect::Bounds(210, 20, 15, 21), 32, Help},
      {Form2->CheckBox1, TRect::Bounds(247, 22, 62, 16), 33, Help},
      {Form2->GroupBox1, TRect::Bounds(17, 55, 293, 92), 0, nullptr},
      {Form2->Panel3, TRect::Bounds(14, 21, 73, 17), 36, nullptr},
      {Form2->Label3, TRect::Bounds(0, 0, 73, 17), 36, Help},
      {Form2->ComboBox1, TRect::Bounds(81, 19, 191, 21), 36, Help},
      {Form2->CheckBox2, TRect::Bounds(12, 56, 260, 13), 37, Help},
      {Form2->Button1, TRect::Bounds(153, 157, 76, 23), 34, Help},
      {Form2->Button2, TRect::Bounds(233, 157, 76, 23), 35, Help},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Control->Name());
    EXPECT_EQ(C.Control->BoundsRect(), C.Bounds);
    EXPECT_EQ(C.Control->HelpContext(), C.Help);
    EXPECT_EQ(C.Control->Tag(), C.Help);
    EXPECT_EQ(C.Control->PopupMenu(), C.Menu);
  }
  // Tab goes round in the designed order, the group's controls in its place.
  std::vector<std::string> Order;
  for (TWinControl* C = Form2->FindNextControl(nullptr, true); C && Order.size() < 20;
       C = Form2->FindNextControl(C, true)) {
    if (!Order.empty() && C->Name() == Order.front()) break;
    Order.push_back(C->Name());
  }
  EXPECT_EQ(Order.front(), "Button1");
  EXPECT_LT(std::find(Order.begin(), Order.end(), "Edit2"),
            std::find(Order.begin(), Order.end(), "CheckBox2"));
  EXPECT_LT(std::find(Order.begin(), Order.end(), "ComboBox1"),
            std::find(Order.begin(), Order.end(), "CheckBox1"));
}

struct TLoadCase {
  const char* Name;
  const char* Ini;  // null: no settings file
  const char* Hour;
  const char* Minute;
  const char* Caption;
  bool Active;
  bool OneShot;
  const char* Selected;
};

class Loading : public AlarmDialog, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(Loading, ShowsTheStoredSettings) {
  const TLoadCase& L = GetParam();
  Start(L.Ini, {"Zorbula.wav", "Glocke.wav", "Gong.WAV", "notes.txt", "wav"});
  fs::create_directory(Folder / "Ordner.Wav");
  WhileShown([&](FakeWindowHost& Host) {
    EXPECT_EQ(Form2->Edit1->Text(), L.Hour);
    EXPECT_EQ(Form2->Edit2->Text(), L.Minute);
    EXPECT_EQ(Host.Shown(*Form2->Edit2), L.Minute);
    EXPECT_EQ(Form2->Caption(), L.Caption);
    EXPECT_EQ(Form2->CheckBox1->Checked(), L.Active);
    EXPECT_EQ(Form2->CheckBox2->Checked(), L.OneShot);
    EXPECT_EQ(Form2->ComboBox1->Text(), L.Selected);
    EXPECT_EQ(Host.Shown(*Form2->ComboBox1), L.Selected);
    Form2->Close();
  });
  // Every "*.wav" entry, whatever its letter case or kind, and nothing else.
  std::vector<std::string> Listed = Items();
  std::sort(Listed.begin(), Listed.end());
  EXPECT_EQ(Listed,
            (std::vector<std::string>{"Glocke.wav", "Gong.WAV", "Ordner.Wav", "Zorbula.wav"}));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Loading,
    ::testing::Values(
        TLoadCase{"NoFile", nullptr, "0", "00", "Weckzeit: 0:00", true, false, "Zorbula.wav"},
        TLoadCase{"OneDigitFields", "[Wecker]\nStunde=7\nMinute=5\nAktiv=0\nAktivMode=1\n", "7",
                  "05", "Weckzeit: 7:05", false, true, "Zorbula.wav"},
        TLoadCase{"SoundInOtherLetterCase", "[Wecker]\nStunde=23\nMinute=59\nSound=GONG.wav\n",
                  "23", "59", "Weckzeit: 23:59", true, false, "Gong.WAV"},
        TLoadCase{"SoundNotInTheFolder", "[Wecker]\nStunde=06\nMinute=00\nSound=Fehlt.wav\n", "06",
                  "00", "Weckzeit: 06:00", true, false, ""},
        // Left as it is; the dialog never writes such a minute.
        TLoadCase{"MinuteNoNumber", "[Wecker]\nStunde=06\nMinute=x\n", "06", "x", "Weckzeit: 06:x",
                  true, false, "Zorbula.wav"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AlarmDialog, ListsTheFolderInItsOwnOrderAndEachShowingAfresh) {
  Start(nullptr, {"b.wav", "a.wav", "c.wav"});
  std::vector<std::string> Expected;
  for (const auto& Entry : fs::directory_iterator(Folder))
    if (Entry.path().extension() == ".wav") Expected.push_back(Entry.path().filename());
  WhileShown([](FakeWindowHost&) { Form2->Close(); });
  EXPECT_EQ(Items(), Expected);
  fs::remove(Folder / "a.wav");
  WhileShown([](FakeWindowHost&) { Form2->Close(); });
  EXPECT_EQ(Items().size(), 2u);
}

struct TSpinCase {
  const char* Name;
  const char* Ini;
  // Steps: "H+" spins the hour up, "M-" the minute down, "h+" and "m-" press
  // the up or down key in the hour or minute field.
  const char* Steps;
  const char* Caption;
};

class Spinning : public AlarmDialog, public ::testing::WithParamInterface<TSpinCase> {};

TEST_P(Spinning, StepsWithinTheRange) {
  const TSpinCase& S = GetParam();
  Start(S.Ini);
  WhileShown([&](FakeWindowHost& Host) {
    std::istringstream In(S.Steps);
    std::string Step;
    while (In >> Step) {
      const int Direction = Step[1] == '+' ? 1 : -1;
      const bool Hour = Step[0] == 'H' || Step[0] == 'h';
      if (Step[0] == 'H' || Step[0] == 'M') {
        Host.UserSpins(Hour ? *Form2->UpDown1 : *Form2->UpDown2, Direction);
      } else {
        Host.UserFocuses(Hour ? *Form2->Edit1 : *Form2->Edit2);
        EXPECT_TRUE(Host.UserPresses(Direction > 0 ? VK_UP : VK_DOWN));
      }
    }
    EXPECT_EQ(Form2->Caption(), S.Caption);
    EXPECT_EQ(Host.Shown(*Form2->Edit1) + ":" + Host.Shown(*Form2->Edit2),
              std::string(S.Caption).substr(10));
    Form2->Close();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Spinning,
    ::testing::Values(
        TSpinCase{"HourStopsAt23", "[Wecker]\nStunde=22\nMinute=30\n", "H+ H+ H+",
                  "Weckzeit: 23:30"},
        TSpinCase{"HourStopsAt0", "[Wecker]\nStunde=01\nMinute=30\n", "H- H- h-", "Weckzeit: 0:30"},
        TSpinCase{"MinuteStopsAt59", "[Wecker]\nStunde=12\nMinute=58\n", "M+ m+ M+",
                  "Weckzeit: 12:59"},
        TSpinCase{"MinuteStopsAt00", "[Wecker]\nStunde=12\nMinute=01\n", "M- m- M-",
                  "Weckzeit: 12:00"},
        // The hour loses its leading zero after a spin, the minute keeps two
        // digits.
        TSpinCase{"FromStoredTwoDigits", "[Wecker]\nStunde=07\nMinute=10\n", "h- M-",
                  "Weckzeit: 6:09"},
        TSpinCase{"MinuteCrossesTen", "[Wecker]\nStunde=07\nMinute=09\n", "m+", "Weckzeit: 07:10"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AlarmDialog, OkWritesEveryKeyAndShowsTheAlarm) {
  Start("[Wecker]\nStunde=7\nMinute=5\nAktiv=0\nAktivMode=0\nSound=Fehlt.wav\n",
        {"Zorbula.wav", "Glocke.wav"});
  EXPECT_FALSE(AlarmShown());
  WhileShown([&](FakeWindowHost& Host) {
    Host.UserToggles(*Form2->CheckBox1);
    Host.UserToggles(*Form2->CheckBox2);
    Host.UserFocuses(*Form2->Edit2);
    EXPECT_TRUE(Host.UserPresses(VK_RETURN));
  });
  // The hour is made two digits; a stored sound not in the list is dropped.
  EXPECT_EQ(Stored(), "07:05  1 1");
  EXPECT_TRUE(AlarmShown());
  EXPECT_EQ(Form2->Edit1->Text(), "07");

  // Unticked, OK clears the alarm time from the display at once.
  WhileShown([&](FakeWindowHost& Host) {
    Host.UserPicks(*Form2->ComboBox1, IndexOf("Glocke.wav"));
    Host.UserToggles(*Form2->CheckBox1);
    Host.UserSpins(*Form2->UpDown2, 1);
    Host.UserClicks(*Form2->Button1);
  });
  EXPECT_EQ(Stored(), "07:06 Glocke.wav 0 1");
  EXPECT_FALSE(AlarmShown());
}

TEST_F(AlarmDialog, AFailedWriteKeepsTheDialogOpenAndStopsAtThatKey) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=0\nSound=a.wav\n", {"a.wav", "laengerer-name.wav"});
  WhileShown([&](FakeWindowHost& Host) {
    Host.UserPicks(*Form2->ComboBox1, IndexOf("laengerer-name.wav"));
    Host.UserToggles(*Form2->CheckBox1);
    Host.UserSpins(*Form2->UpDown1, 1);
    {
      // A file size limit that the same-sized hour and minute fit under, and
      // the longer sound name does not.
      TFileSizeLimit Limit(fs::file_size(Folder / "Zorbula.ini") + 4);
      ASSERT_TRUE(Limit.Set());
      Host.UserClicks(*Form2->Button1);
    }
    EXPECT_EQ(Form2->ModalResult(), mrNone) << "the dialog closed";
    ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Platform.Boxes.Boxes[0].Text,
              "Unable to write to " + (Folder / "Zorbula.ini").string());
    Host.UserClicks(*Form2->Button2);
  });
  EXPECT_EQ(Stored(), "08:30 a.wav 0 ?");
  EXPECT_FALSE(AlarmShown());
}

TEST_F(AlarmDialog, EveryWayOutButOkLeavesTheFileAsItWas) {
  Start("[Wecker]\r\nStunde=7\r\nMinute=5\r\nSound=a.wav\r\n", {"a.wav", "b.wav"});
  const std::string Ini = ReadIni();
  const std::function<void(FakeWindowHost&)> WaysOut[] = {
      [](FakeWindowHost& Host) { Host.UserClicks(*Form2->Button2); },
      [](FakeWindowHost& Host) {
        Host.UserFocuses(*Form2->Edit1);
        EXPECT_TRUE(Host.UserPresses(VK_ESCAPE));
      },
      [](FakeWindowHost&) { Form2->HandleCloseRequest(); },
  };
  for (const auto& WayOut : WaysOut) {
    WhileShown([&](FakeWindowHost& Host) {
      EXPECT_EQ(Form2->Caption(), "Weckzeit: 7:05");
      Host.UserSpins(*Form2->UpDown1, 1);
      Host.UserSpins(*Form2->UpDown2, 1);
      Host.UserToggles(*Form2->CheckBox1);
      Host.UserToggles(*Form2->CheckBox2);
      Host.UserPicks(*Form2->ComboBox1, 1);
      WayOut(Host);
    });
    EXPECT_EQ(ReadIni(), Ini);
  }
}

TEST_F(AlarmDialog, PickingASoundPlaysItFromTheProgramFolder) {
  Start(nullptr, {"Glocke.wav"});
  const fs::path Before = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  WhileShown([&](FakeWindowHost& Host) {
    Host.UserPicks(*Form2->ComboBox1, 0);
    Host.UserClicks(*Form2->Button2);
  });
  fs::current_path(Before);
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{(Folder / "Glocke.wav").string()}));
}

// Two files whose names differ only in letter case: a stored name picks its
// own, another letter case the first listed, and the dialog shows the file
// the alarm plays.
TEST_F(AlarmDialog, SelectsTheSoundTheAlarmPlays) {
  Start(nullptr, {"Morgen.wav", "MORGEN.wav"});
  for (const std::string Name : {"Morgen.wav", "MORGEN.wav", "morgen.WAV"}) {
    SCOPED_TRACE(Name);
    WriteIni("[Wecker]\nSound=" + Name + "\n");
    WhileShown([&](FakeWindowHost&) { Form2->Close(); });
    const std::string Played = TSoundFolder({Folder.string() + "/"}).PathOf(Name);
    EXPECT_EQ(Folder / Form2->ComboBox1->Text(), fs::path(Played));
    if (Name != "morgen.WAV") {
      EXPECT_EQ(Form2->ComboBox1->Text(), Name);
    }
  }
}

// A one-shot alarm that rings while the dialog is open switches itself off
// in the open dialog's boxes too, so that OK keeps it off.
TEST_F(AlarmDialog, AnAlarmThatSwitchesItselfOffShowsInTheOpenDialog) {
  Start("[Wecker]\nStunde=12\nMinute=01\nAktiv=1\nAktivMode=1\nSound=Zorbula.wav\n",
        {"Zorbula.wav"});
  WhileShown([&](FakeWindowHost& Host) {
    ASSERT_TRUE(Form2->CheckBox1->Checked() && Form2->CheckBox2->Checked());
    SetNowFunction([] { return TLocalTime{2024, 3, 5, 12, 1, 0, 0}; });
    Form1->AMClock1Second(nullptr, 0);
    EXPECT_EQ(Sound.Played.size(), 1u);
    EXPECT_FALSE(Form2->CheckBox1->Checked());
    EXPECT_FALSE(Form2->CheckBox2->Checked());
    EXPECT_EQ(Host.Shown(*Form2->CheckBox1) + Host.Shown(*Form2->CheckBox2), "00");
    Host.UserClicks(*Form2->Button1);
  });
  EXPECT_EQ(Stored(), "12:01 Zorbula.wav 0 0");
  EXPECT_FALSE(AlarmShown());
}

// The clock window's double-click places, and the stay-on-top state around
// the dialog.
TEST_F(AlarmDialog, DoubleClickOnTheDisplayOpensTheDialog) {
  Start("[Clock]\nStatus=Top\n");
  Form1->Analoguhr1Click(nullptr);
  // A disabled face takes no clicks.
  Form1->AMClock1->SetEnabled(true);
  ASSERT_TRUE(Form1->AMClock1->Showing());
  int Shown = 0;
  Platform.WhileModal = [&](TForm& Form) {
    ++Shown;
    EXPECT_EQ(Form1->FormStyle(), fsNormal);
    Form.Close();
  };
  const auto DoubleClick = [](TControl& C, int X, int Y) {
    const TPoint O = C.WindowOrigin();
    Form1->HandleMouseDown(mbLeft, ssDouble, O.X + X, O.Y + Y, 0, 0);
    Form1->HandleMouseUp(mbLeft, ssDouble, O.X + X, O.Y + Y);
  };
  struct Case {
    TControl* Control;
    int Opens;
  };
  const Case Cases[] = {{Form1->Panel1, 1}, {Form1->Panel3, 1},  {Form1->Panel4, 1},
                        {Form1->Image9, 1}, {Form1->Image21, 1}, {Form1->AMClock1, 1},
                        {Form1->Bevel1, 0}, {Form1->Bevel2, 0}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Control->Name());
    Shown = 0;
    DoubleClick(*C.Control, 1, 1);
    EXPECT_EQ(Shown, C.Opens);
    EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  }
  // Switched off, the clock stays a normal window after the dialog.
  Form1->ImmerimVordergrund1Click(nullptr);
  Form1->Wecker1Click(nullptr);
  EXPECT_EQ(Form1->FormStyle(), fsNormal);
}

struct THelpCase {
  const char* Control;
  int Topic;
};

TEST_F(AlarmDialog, WhatsThisAndF1ShowTheControlsPopupTopic) {
  Start(nullptr);
  // A right click on the control, then "&Direkthilfe".
  const THelpCase RightClicks[] = {{"Label1", 31},    {"Edit1", 31},    {"UpDown1", 31},
                                   {"Label2", 32},    {"UpDown2", 32},  {"CheckBox1", 33},
                                   {"Button1", 34},   {"Button2", 35},  {"Label3", 36},
                                   {"ComboBox1", 36}, {"CheckBox2", 37}};
  // F1 with the focus on the control.
  const THelpCase Focused[] = {
      {"Edit2", 32}, {"ComboBox1", 36}, {"CheckBox2", 37}, {"Button2", 35}};
  WhileShown([&](FakeWindowHost& Host) {
    for (const THelpCase& C : RightClicks) {
      SCOPED_TRACE(C.Control);
      auto& Control = *static_cast<TControl*>(Form2->FindComponent(C.Control));
      const TPoint O = Control.WindowOrigin();
      Form2->HandleMouseDown(mbRight, 0, O.X + 2, O.Y + 2, 0, 0);
      Form2->HandleMouseUp(mbRight, 0, O.X + 2, O.Y + 2);
      ASSERT_FALSE(Platform.Popups.empty());
      EXPECT_EQ(Platform.Popups.back().Menu, Form1->PopupMenu2);
      Platform.Popups.clear();
      Platform.Help.Requests.clear();
      Form1->Direckthilfe1->Click();
      EXPECT_EQ(Platform.Help.Requests,
                std::vector<std::string>{"popup Zorbul.hlp " + std::to_string(C.Topic)});
    }
    for (const THelpCase& C : Focused) {
      SCOPED_TRACE(C.Control);
      Host.UserFocuses(*static_cast<TWinControl*>(Form2->FindComponent(C.Control)));
      Platform.Help.Requests.clear();
      EXPECT_TRUE(Host.UserPresses(VK_F1));
      EXPECT_EQ(Platform.Help.Requests,
                std::vector<std::string>{"popup Zorbul.hlp " + std::to_string(C.Topic)});
    }
    // The group frame has no menu of its own and the form none either.
    const TPoint G = Form2->GroupBox1->WindowOrigin();
    Form2->HandleMouseDown(mbRight, 0, G.X + 150, G.Y + 85, 0, 0);
    EXPECT_TRUE(Platform.Popups.empty());
    Form2->Close();
  });
}

}  // namespace
