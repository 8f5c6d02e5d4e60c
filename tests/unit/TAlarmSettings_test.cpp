// The alarm's keys and what each reader takes where one is missing: the
// dialog sees an alarm on at 0:00, the check rings only at a stored time of
// day, and the display shows the alarm exactly where the check rings.
#include "alarm/TAlarmSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeTextFileStorage.h"

namespace {

constexpr const char* IniName = "/prog/Zorbula.ini";

class AlarmSettings : public ::testing::Test {
 protected:
  // Hour, minute, on, one-shot, sound and whether a time is stored, as one
  // text, e.g. "0:00 1 0 Zorbula.wav no".
  std::string Read() const {
    return Settings.Hour() + ":" + Settings.Minute() + " " + (Settings.Active() ? "1" : "0") + " " +
           (Settings.OneShot() ? "1" : "0") + " " + Settings.Sound() + " " +
           (Settings.TimeStored() ? "stored" : "no");
  }
  // The minute the check rings in, as "h*60+m", or "none".
  std::string Rings() const {
    const auto M = Settings.AlarmMinute();
    return M ? std::to_string(*M / 60) + "*60+" + std::to_string(*M % 60) : "none";
  }
  std::string Displayed() const {
    const TAlarmTime T = Settings.Displayed();
    return T.Hour + ":" + T.Minute;
  }

  FakeTextFileStorage Storage;
  TIniFile Ini{IniName, Storage};
  TAlarmSettings Settings{Ini};
};

TEST_F(AlarmSettings, EachReaderHasItsOwnDefaults) {
  struct Case {
    const char* Ini;
    const char* Read;
    const char* Rings;
    const char* Displayed;
  };
  const Case Cases[] = {
      {"", "0:00 1 0 Zorbula.wav no", "none", ":"},
      // Aktiv without a time: silent, so nothing is shown.
      {"[Wecker]\nAktiv=1\n", "0:00 1 0 Zorbula.wav no", "none", ":"},
      {"[Wecker]\nAktiv=1\nAktivMode=1\n", "0:00 1 1 Zorbula.wav no", "none", ":"},
      {"[Wecker]\nStunde=7\nAktiv=2\n", "7:00 1 0 Zorbula.wav no", "none", ":"},
      {"[Wecker]\nMinute=30\nAktiv=1\n", "0:30 1 0 Zorbula.wav no", "none", ":"},
      // A time without Aktiv rings, and shows, as the dialog shows it on.
      {"[wecker]\nMINUTE=5\nstunde=23\nAktivMode=1\nSound=\n", "23:5 1 1  stored", "23*60+5",
       "23:05"},
      {"[Wecker]\nStunde=06\nMinute=45\nAktiv=0\nSound=Gong.wav\n", "06:45 0 0 Gong.wav stored",
       "6*60+45", ":"},
      {"[Wecker]\nStunde=00\nMinute=00\nAktiv=1\n", "00:00 1 0 Zorbula.wav stored", "0*60+0",
       "00:00"},
      {"[Wecker]\nStunde=7\nMinute=5\nAktiv=1\n", "7:5 1 0 Zorbula.wav stored", "7*60+5", "07:05"},
      // Stored texts that form no time of day never ring and show nothing.
      {"[Wecker]\nStunde=24\nMinute=00\nAktiv=1\n", "24:00 1 0 Zorbula.wav stored", "none", ":"},
      {"[Wecker]\nStunde=07\nMinute=3x\nAktiv=1\n", "07:3x 1 0 Zorbula.wav stored", "none", ":"},
      {"[Wecker]\nStunde=\nMinute=00\nAktiv=1\n", ":00 1 0 Zorbula.wav stored", "none", ":"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ini);
    Storage.Files[IniName] = C.Ini;
    EXPECT_EQ(Read(), C.Read);
    EXPECT_EQ(Rings(), C.Rings);
    EXPECT_EQ(Displayed(), C.Displayed);
  }
}

TEST_F(AlarmSettings, StoreWritesEveryKeyAndSwitchOffBothFlags) {
  Storage.Files[IniName] = "[Clock]\nStyle=Mini\n";
  Settings.Store({"07", "05"}, "Gong.wav", true, true);
  EXPECT_EQ(Storage.Files[IniName],
            "[Clock]\nStyle=Mini\n[Wecker]\nStunde=07\nMinute=05\nSound=Gong.wav\nAktiv=1\n"
            "AktivMode=1\n");
  Settings.SwitchOff();
  EXPECT_EQ(Read(), "07:05 0 0 Gong.wav stored");
  EXPECT_EQ(Displayed(), ":");
}

}  // namespace
