// The alarm check at the end of the clock window's second handler, with the
// time and the sound replaced. Every call below is what both the clock's
// second event and the style and layout commands make.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "forms/Exception.h"
#include "forms/TIniFile.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/FileSizeLimit.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class AlarmCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("alarm");
    Application->SetExeName((Folder / "zorbula").string());
    SetNowFunction([this] { return Time; });
  }
  void TearDown() override {
    ResetNowFunction();
    fs::remove_all(Folder);
  }

  // A clock started at 12:00:30 with the given settings file (none for null).
  void Start(const char* IniText) {
    if (IniText) std::ofstream(Folder / "Zorbula.ini") << IniText;
    Time = {2024, 3, 5, 12, 0, 30, 0};
    Application->CreateForm(Form1, TClockServices{Shell, Sound, Storage, Platform.Windows,
                                                  Application->FileLocations()});
    Form1->AMClock1->SetEnabled(false);
    Sound.Played.clear();
  }
  void At(const std::string& HhMmSs) {
    Time.Hour = std::stoi(HhMmSs.substr(0, 2));
    Time.Minute = std::stoi(HhMmSs.substr(3, 2));
    Time.Second = std::stoi(HhMmSs.substr(6, 2));
  }
  // Runs the second handler at each time of a space-separated list and
  // answers with one letter per call: P when a sound started, - otherwise.
  std::string Run(const std::string& Times) {
    std::istringstream In(Times);
    std::string Result, T;
    while (In >> T) {
      At(T);
      const size_t Before = Sound.Played.size();
      Form1->AMClock1Second(nullptr, 0);
      Result += Sound.Played.size() > Before ? 'P' : '-';
    }
    return Result;
  }
  // Aktiv and AktivMode as stored, e.g. "10".
  std::string Flags() {
    const TIniFile Ini((Folder / "Zorbula.ini").string(), Storage);
    return std::string(Ini.ReadBool("Wecker", "Aktiv", false) ? "1" : "0") +
           (Ini.ReadBool("Wecker", "AktivMode", false) ? "1" : "0");
  }
  static bool AlarmCellsEmpty() {
    for (TImage* C : {Form1->Image11, Form1->Image12, Form1->Image13, Form1->Image14,
                      Form1->Image10, Form1->Image15, Form1->Image16})
      if (C->Picture().HasBitmap()) return false;
    return true;
  }
  static bool AlarmShown() { return Form1->Image11->Picture().HasBitmap(); }

  FakeShellService Shell;
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  FakePlatform Platform;
  fs::path Folder;
  TLocalTime Time;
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
        TSequence{"StoredMidnightRings", "[Wecker]\nStunde=00\nMinute=00\n",
                  "23:59:59 00:00:00 00:00:01", "-P-"},
        TSequence{"RingsOnceInItsMinute", At0730, "07:29:59 07:30:00 07:30:01 07:30:02 07:31:00",
                  "-P---"},
        TSequence{"MissedSecond00IsNotCaughtUp", At0730, "07:29:59 07:30:01 07:30:02", "---"},
        TSequence{"TwoCallsInSecond00RingOnce", At0730, "07:30:00 07:30:00 07:30:00 07:30:01",
                  "P---"},
        TSequence{"ClockSetBackAfterSecond01RingsAgain", At0730,
                  "07:30:00 07:30:01 07:29:59 07:30:00", "P--P"},
        // Without second 01 the latch stays set and the next second 00 is
        // skipped even where it matches; second 01 clears it.
        TSequence{"LatchStaysSetUntilSecond01", At0730,
                  "07:30:00 07:30:02 07:29:59 07:30:00 07:30:01 07:30:00", "P----P"},
        TSequence{"OneDigitFieldsAsTheDialogNeverWrites", "[Wecker]\nStunde=7\nMinute=5\n",
                  "07:05:00", "P"},
        TSequence{"InactiveAlarmIsSilent", "[Wecker]\nStunde=07\nMinute=30\nAktiv=0\n",
                  "07:30:00 07:30:01", "--"},
        TSequence{"HourOutOfRange", "[Wecker]\nStunde=24\nMinute=00\n", "00:00:00 23:59:59", "--"},
        TSequence{"MinuteNotANumber", "[Wecker]\nStunde=07\nMinute=3x\n", "07:03:00 07:30:00",
                  "--"},
        TSequence{"EmptyHour", "[Wecker]\nStunde=\nMinute=00\n", "00:00:00", "-"},
        TSequence{"ThreeDigitMinute", "[Wecker]\nStunde=07\nMinute=030\n", "07:30:00", "-"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(AlarmCheck, PlaysTheStoredSoundFromTheProgramFolder) {
  Start("[Wecker]\nStunde=07\nMinute=30\nSound=Glocke.WAV\n");
  Run("07:30:00");
  // An empty name leaves the folder itself, which the sound service turns
  // into the default sound.
  std::ofstream(Folder / "Zorbula.ini") << "[Wecker]\nStunde=07\nMinute=31\nSound=\n";
  Run("07:30:01 07:31:00");
  const std::string Dir = Folder.string() + "/";
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{Dir + "Glocke.WAV", Dir}));
}

// The stored name picks the file the dialog shows for it: exactly that name,
// else one in another letter case. A name reaching into another folder plays
// no file, so the desktop's default sound, as an empty name does.
TEST_F(AlarmCheck, PlaysTheFileTheDialogShowsAndNoneOutsideTheFolder) {
  const fs::path Prog = Folder / "prog";
  fs::create_directories(Prog);
  fs::create_directories(Folder / "wavs");
  std::ofstream(Prog / "Morgen.wav") << "RIFF";
  std::ofstream(Folder / "wavs" / "m8k.wav") << "RIFF";
  Application->SetExeName((Prog / "zorbula").string());
  Start(nullptr);
  const std::string Dir = Prog.string() + "/";
  const std::pair<std::string, std::string> Cases[] = {
      {"Morgen.wav", Dir + "Morgen.wav"},
      {"morgen.WAV", Dir + "Morgen.wav"},
      {"../wavs/m8k.wav", Dir},
      {(Folder / "wavs" / "m8k.wav").string(), Dir},
  };
  std::vector<std::string> Expected;
  int Minute = 10;
  for (const auto& [Stored, Path] : Cases) {
    std::ofstream(Prog / "Zorbula.ini")
        << "[Wecker]\nStunde=07\nMinute=" << Minute << "\nSound=" << Stored << "\n";
    const std::string At = "07:" + std::to_string(Minute);
    EXPECT_EQ(Run(At + ":00 " + At + ":01"), "P-") << Stored;
    Expected.push_back(Path);
    ++Minute;
  }
  EXPECT_EQ(Sound.Played, Expected);
}

TEST_F(AlarmCheck, InstalledCopyPlaysTheUsersSoundBeforeTheInstalledOne) {
  const std::string User = Folder.string() + "/", Data = (Folder / "data").string() + "/";
  fs::create_directories(Data);
  for (const char* Name : {"Zorbula.wav", "Gong.wav"}) std::ofstream(Data + Name) << "RIFF";
  std::ofstream(User + "Gong.wav") << "RIFF";
  Application->SetFileLocations({true, "/usr/bin/", User, Data, {User, Data}});
  Start("[Wecker]\nStunde=07\nMinute=30\nSound=Gong.wav\n");
  Run("07:30:00");
  std::ofstream(Folder / "Zorbula.ini") << "[Wecker]\nStunde=07\nMinute=31\n";
  Run("07:30:01 07:31:00");
  EXPECT_EQ(Sound.Played, (std::vector<std::string>{User + "Gong.wav", Data + "Zorbula.wav"}));
}

TEST_F(AlarmCheck, SettingsChangedBetweenMinutesTakeEffectAtTheNextMinute) {
  Start(At0730);
  EXPECT_EQ(Run("07:29:00"), "-");
  std::ofstream(Folder / "Zorbula.ini") << "[Wecker]\nStunde=07\nMinute=29\n";
  EXPECT_EQ(Run("07:29:00 07:29:01 07:30:00"), "P--");
}

TEST_F(AlarmCheck, OneShotSwitchesItselfOffAfterRinging) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n");
  EXPECT_TRUE(AlarmShown());
  EXPECT_EQ(Run("07:30:00 07:30:01"), "P-");
  EXPECT_EQ(Flags(), "00");
  EXPECT_TRUE(AlarmCellsEmpty());
  EXPECT_EQ(Run("07:30:00"), "-") << "the next day stays silent";
}

TEST_F(AlarmCheck, OneShotWithTheAlarmOffPlaysNothingButStillClears) {
  Start("[Wecker]\nStunde=07\nMinute=30\nAktiv=0\nAktivMode=1\n");
  EXPECT_EQ(Run("07:30:00"), "-");
  EXPECT_EQ(Flags(), "00");
  EXPECT_TRUE(AlarmCellsEmpty());
}

// A file size limit makes the settings write fail, as a full disk would, even
// for root.
TEST_F(AlarmCheck, FailedOneShotWriteRaisesOnceAndTheAlarmDoesNotRingTwice) {
  const std::string Ini =
      "[Wecker]\nStunde=07\nMinute=30\nAktiv=1\nAktivMode=1\n;" + std::string(4096, '-') + "\n";
  Start(Ini.c_str());
  std::string Raised, Again;
  {
    TFileSizeLimit Limit(1024);
    ASSERT_TRUE(Limit.Set());
    At("07:30:00");
    try {
      Form1->AMClock1Second(nullptr, 0);
    } catch (const Exception& E) {
      Raised = E.Message();
    }
    Again = Run("07:30:00 07:30:01 07:30:02");
  }
  EXPECT_EQ(Raised, "Unable to write to " + (Folder / "Zorbula.ini").string());
  EXPECT_EQ(Sound.Played.size(), 1u);
  EXPECT_EQ(Again, "---");
  EXPECT_EQ(Flags(), "11") << "nothing was written";
  EXPECT_TRUE(AlarmShown()) << "the step stopped before the display";
}

}  // namespace
