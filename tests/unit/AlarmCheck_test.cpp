// The alarm check with its latch, on a settings file in memory, with the
// time and the sound replaced; and, once, as the last step of the clock
// window's second handler. Every check below is what both the clock's second
// event and the style and layout commands make.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "FakeTextFileStorage.h"
#include "alarm/TAlarmCheck.h"
#include "clock/TForm1.h"
#include "forms/Exception.h"
#include "forms/TIniFile.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/AllocationCounter.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* IniName = "/prog/Zorbula.ini";
constexpr const char* ProgramFolder = "/prog/";

class AlarmCheck : public ::testing::Test {
 protected:
  // A check whose sounds play from Folders (the program folder alone by
  // default), on this settings file (none for null).
  void Start(const char* IniText, std::vector<std::string> Folders = {ProgramFolder}) {
    if (IniText) Storage.Files[IniName] = IniText;
    Check.emplace([this] { return Time; }, TSoundFolder(std::move(Folders)), Sound,
                  [this] { ++SwitchedOff; });
  }
  void At(const std::string& HhMmSs) {
    Time.Hour = std::stoi(HhMmSs.substr(0, 2));
    Time.Minute = std::stoi(HhMmSs.substr(3, 2));
    Time.Second = std::stoi(HhMmSs.substr(6, 2));
  }
  // Checks at each time of a space-separated list and answers with one
  // letter per check: P when a sound started, - otherwise.
  std::string Run(const std::string& Times) {
    std::istringstream In(Times);
    std::string Result, T;
    while (In >> T) {
      At(T);
      const size_t Before = Sound.Played.size();
      Check->Check(TAlarmSettings(Ini));
      Result += Sound.Played.size() > Before ? 'P' : '-';
    }
    return Result;
  }
  // Aktiv and AktivMode as stored, e.g. "10".
  std::string Flags() {
    return std::string(Ini.ReadBool("Wecker", "Aktiv", false) ? "1" : "0") +
           (Ini.ReadBool("Wecker", "AktivMode", false) ? "1" : "0");
  }

  FakeTextFileStorage Storage;
  TIniFile Ini{IniName, Storage};
  FakeSoundService Sound;
  int SwitchedOff = 0;
  TLocalTime Time{2024, 3, 5, 12, 0, 30, 0};
  std::optional<TAlarmCheck> Check;
};

struct TSequence {
  const char* Name;
  const char* Ini;  // null: no settings file
  const char* Times;
  const char* Plays;
};

constexpr const char* At0730 = "[Wecker]\nStunde=07\nMinute=30\nAktiv=1\n";

class AlarmSequence : public AlarmCheck, public ::testing::WithParamInterface<TSequence> {};

TEST_P(AlarmSequence, RingsWhenItShould) {
  const TSequence& S = GetParam();
  Start(S.Ini);
  EXPECT_EQ(Run(S.Times), S.Plays);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, AlarmSequence,
    ::testing::Values(
        // A clock that was never given an alarm time stays silent, and so
        // does one with half of it.
        TSequence{"NoSettingsStaySilent", nullptr, "23:59:59 00:00:00 00:00:01", "---"},
        TSequence{"OnlyAktivStaysSilent", "[Wecker]\nAktiv=1\nAktivMode=0\n", "00:00:00", "-"},
        TSequence{"NoMinuteStaysSilent", "[Wecker]\nStunde=00\nAktiv=1\n", "00:00:00", "-"},
        TSequence{"NoHourStaysSilent", "[Wecker]\nMinute=00\nAktiv=1\n", "00:00:00", "-"},
        // A stored midnight rings like any other minute, with Aktiv's default.
        // A stored midnight rings like any other minute, with Aktiv's default.
        TSequence{"StoredMidnightRings", "[Wecker]\nStunde=00\nMinute=00\n",
                  "23:59:59 00:00:00 00:00:01", "-P-"},
        TSequence{"RingsOnceInItsMinute", At0730, "07:29:59 07:30:00 07:30:01 07:30:02 07:31:00",
                  "-P---"},
        // A tick that comes late still rings within the alarm minute, at
        // whichever of its seconds is checked first, and once.
        TSequence{"LateTickRings", At0730, "07:29:59 07:30:20 07:30:21", "-P-"},
        TSequence{"FirstCheckAfterSecond00RingsOnce", At0730,
                  "07:29:59 07:30:01 07:30:02 07:30:30 07:30:59 07:31:00", "-P----"},
        TSequence{"StallToTheMinutesLastSecondRings", At0730, "07:29:59 07:30:59 07:31:00", "-P-"},
        TSequence{"FirstCheckOfTheClockInTheMinuteRings", At0730, "07:30:40", "P"},
        // A minute already past never rings: no catching up.
        TSequence{"JumpAcrossTheMinuteStaysSilent", At0730, "07:29:59 07:31:05 07:31:06", "---"},
        TSequence{"TwoCallsInSecond00RingOnce", At0730, "07:30:00 07:30:00 07:30:00 07:30:01",
                  "P---"},
        TSequence{"ClockSetBackAcrossTheMinuteRingsAgain", At0730,
                  "07:30:00 07:30:01 07:29:59 07:30:00", "P--P"},
        // Set back within the minute, it is still the minute that has rung.
        TSequence{"ClockSetBackWithinTheMinuteStaysSilent", At0730, "07:30:30 07:30:00 07:30:01",
                  "P--"},
        TSequence{"OneDigitFieldsAsTheDialogNeverWrites", "[Wecker]\nStunde=7\nMinute=5\n",
                  "07:05:00", "P"},
        TSequence{"InactiveAlarmIsSilent", "[Wecker]\nStunde=07\nMinute=30\nAktiv=0\n",
                  "07:30:00 07:30:01", "--"},
        TSequence{"HourOutOfRange", "[Wecker]\nStunde=24\nMinute=00\n", "00:00:00 23:59:59", "--"},
        TSequence{"MinuteNotANumber", "[Wecker]\nStunde=07\nMinute=3x\n", "07:03:00 07:30:00",
                  "--"},
        TSequence{"EmptyHour", "[Wecker]\nStunde=\nMinute=00\n", "00:00:00", "-"},
        TSequence{"ThreeDigitMinute", "[Wecker]\nStunde=07\nMinute=030\n", "07:30:00", "-"},
        TSequence{"SignedHour", "[Wecker]\nStunde=-0\nMinute=00\n", "00:00:00", "-"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AlarmCheck, PlaysTheStoredSoundFromTheProgramFolder) {
  Start("[Wecker]\nStunde=07\nMinute=30\nSound=Glocke.WAV\n");
  Run("07:30:00");
  // An empty name leaves the folder itself, which the sound service turns
  // into the default sound.
  Storage.Files[IniName] = "[Wecker]\nStunde=07\nMinute=31\nSound=\n";
  Run("07:30:01 07:31:00");
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{"/prog/Glocke.WAV", "/prog/"}));
}

// The settings file is read once a minute, at its first check: the other
// checks of a minute cost a reading of the clock, and allocate nothing.
TEST_F(AlarmCheck, ReadsTheSettingsOnlyAtTheFirstCheckOfAMinute) {
  Start(At0730);
  for (const char* Minute :
       {"07:29:58 07:29:59", "07:30:20 07:30:21 07:30:59", "07:31:00 07:31:01"}) {
    SCOPED_TRACE(Minute);
    std::istringstream In(Minute);
    std::string First, Later;
    In >> First;
    const int Before = Storage.Reads;
    Run(First);
    const int AtTheFirst = Storage.Reads;
    EXPECT_GT(AtTheFirst, Before);
    while (In >> Later) {
      At(Later);
      Counting = true;
      Check->Check(TAlarmSettings(Ini));
      Counting = false;
    }
    EXPECT_EQ(Storage.Reads, AtTheFirst);
  }
  EXPECT_EQ(Allocations.load(), 0);
  EXPECT_EQ(Sound.Played.size(), 1u);
}

class SoundFiles : public AlarmCheck {
 protected:
  void SetUp() override { Folder = FreshTestFolder("alarm"); }
  void TearDown() override { fs::remove_all(Folder); }
  fs::path Folder;
};

// The stored name picks the file the dialog shows for it: exactly that name,
// else one in another letter case. A name reaching into another folder plays
// no file, so the desktop's default sound, as an empty name does.
TEST_F(SoundFiles, PlaysTheFileTheDialogShowsAndNoneOutsideTheFolder) {
  const fs::path Prog = Folder / "prog";
  fs::create_directories(Prog);
  fs::create_directories(Folder / "wavs");
  std::ofstream(Prog / "Morgen.wav") << "RIFF";
  std::ofstream(Folder / "wavs" / "m8k.wav") << "RIFF";
  const std::string Dir = Prog.string() + "/";
  Start(nullptr, {Dir});
  const std::pair<std::string, std::string> Cases[] = {
      {"Morgen.wav", Dir + "Morgen.wav"},
      {"morgen.WAV", Dir + "Morgen.wav"},
      {"../wavs/m8k.wav", Dir},
      {(Folder / "wavs" / "m8k.wav").string(), Dir},
  };
  std::vector<std::string> Expected;
  int Minute = 10;
  for (const auto& [Stored, Path] : Cases) {
    Storage.Files[IniName] =
        "[Wecker]\nStunde=07\nMinute=" + std::to_string(Minute) + "\nSound=" + Stored + "\n";
    const std::string At = "07:" + std::to_string(Minute);
    EXPECT_EQ(Run(At + ":00 " + At + ":01"), "P-") << Stored;
    Expected.push_back(Path);
    ++Minute;
  }
  EXPECT_EQ(Sound.Played, Expected);
}

TEST_F(SoundFiles, InstalledCopyPlaysTheUsersSoundBeforeTheInstalledOne) {
  const std::string User = Folder.string() + "/", Data = (Folder / "data").string() + "/";
  fs::create_directories(Data);
  for (const char* Name : {"Zorbula.wav", "Gong.wav"}) std::ofstream(Data + Name) << "RIFF";
  std::ofstream(User + "Gong.wav") << "RIFF";
  Start("[Wecker]\nStunde=07\nMinute=30\nSound=Gong.wav\n", {User, Data});
  Run("07:30:00");
  Storage.Files[IniName] = "[Wecker]\nStunde=07\nMinute=31\n";
  Run("07:30:01 07:31:00");
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{User + "Gong.wav", Data + "Zorbula.wav"}));
}

// The first check of a minute decides for all of it: an alarm set for the
// current minute after that rings the next day, one moved on to the next
// minute rings there, even straight after ringing.
TEST_F(AlarmCheck, AChangeOfTheAlarmTimeTakesEffectFromTheNextMinute) {
  Start(At0730);
  EXPECT_EQ(Run("07:29:00"), "-");
  Storage.Files[IniName] = "[Wecker]\nStunde=07\nMinute=29\n";
  EXPECT_EQ(Run("07:29:30"), "-");
  Storage.Files[IniName] = "[Wecker]\nStunde=07\nMinute=31\n";
  EXPECT_EQ(Run("07:30:00 07:31:00"), "-P");
  Storage.Files[IniName] = "[Wecker]\nStunde=07\nMinute=32\n";
  EXPECT_EQ(Run("07:31:02 07:32:00"), "-P");
  // Stored again in the minute it has rung in, as the dialog's OK does.
  EXPECT_EQ(Run("07:32:30"), "-");
}

TEST_F(AlarmCheck, RingsAgainTheNextDay) {
  Start(At0730);
  EXPECT_EQ(Run("07:30:00 07:30:01"), "P-");
  ++Time.Day;
  EXPECT_EQ(Run("07:30:01"), "P");
  // Asleep from one alarm to the next, with no check between.
  ++Time.Day;
  EXPECT_EQ(Run("07:30:01"), "P");
}

TEST_F(AlarmCheck, OneShotSwitchesItselfOffAfterRinging) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n");
  EXPECT_EQ(Run("07:29:59 07:30:20 07:30:21"), "-P-");
  EXPECT_EQ(Flags(), "00");
  EXPECT_EQ(SwitchedOff, 1);
  ++Time.Day;
  EXPECT_EQ(Run("07:30:00"), "-") << "the next day stays silent";
  EXPECT_EQ(SwitchedOff, 1);
}

TEST_F(AlarmCheck, OneShotWithTheAlarmOffPlaysNothingButStillClears) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=0\nAktivMode=1\n");
  EXPECT_EQ(Run("07:30:00"), "-");
  EXPECT_EQ(Flags(), "00");
  EXPECT_EQ(SwitchedOff, 1);
}

TEST_F(AlarmCheck, FailedOneShotWriteRaisesOnceAndTheAlarmDoesNotRingTwice) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n");
  Storage.FailWrites = true;
  At("07:30:00");
  std::string Raised;
  try {
    Check->Check(TAlarmSettings(Ini));
  } catch (const Exception& E) {
    Raised = E.Message();
  }
  EXPECT_EQ(Raised, std::string("Unable to write to ") + IniName);
  EXPECT_EQ(Sound.Played.size(), 1u);
  EXPECT_EQ(Run("07:30:00 07:30:01 07:30:59"), "---");
  EXPECT_EQ(Flags(), "11") << "nothing was written";
  EXPECT_EQ(SwitchedOff, 0) << "the step stopped before the display";
}

// The clock window runs the check as the last step of its second handler,
// and a one-shot alarm that has rung leaves the display in that same second.
TEST(ClockAlarm, TheSecondHandlerRingsAndClearsTheDisplayOfAOneShotAlarm) {
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  const fs::path Folder = FreshTestFolder("alarm");
  const TFolderRemover Remover(Folder);
  std::ofstream(Folder / "Zorbula.ini") << "[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n";
  Application->SetExeName((Folder / "zorbula").string());
  TLocalTime Time{2024, 3, 5, 7, 29, 59, 0};
  SetNowFunction([&Time] { return Time; });
  Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                               Platform.Windows, SystemTimerServices()));
  Form1->AMClock1->SetEnabled(false);
  const auto AlarmCells = [] {
    std::string Shown;
    for (TImage* C : {Form1->Image11, Form1->Image12, Form1->Image13, Form1->Image14,
                      Form1->Image10, Form1->Image15, Form1->Image16})
      Shown += C->Picture().HasBitmap() ? '#' : '.';
    return Shown;
  };
  EXPECT_EQ(AlarmCells(), "##.####");
  Time.Minute = 30;
  Time.Second = 0;
  Form1->AMClock1Second(nullptr, 0);
  ResetNowFunction();
  EXPECT_EQ(Sound.Played, std::vector<std::string>{Folder.string() + "/Zorbula.wav"});
  EXPECT_EQ(AlarmCells(), ".......");
  const TIniFile Ini((Folder / "Zorbula.ini").string(), Storage);
  EXPECT_FALSE(Ini.ReadBool("Wecker", "AktivMode", true));
}

}  // namespace
