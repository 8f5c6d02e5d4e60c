// The alarm's keys and what each reader takes where one is missing: the
// dialog and the check see an alarm on at 0:00, the display sees none.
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
    const char* Displayed;
  };
  const Case Cases[] = {
      {"", "0:00 1 0 Zorbula.wav no", ":"},
      {"[Wecker]\nAktiv=1\n", "0:00 1 0 Zorbula.wav no", "00:00"},
      {"[Wecker]\nStunde=7\nAktiv=2\n", "7:00 1 0 Zorbula.wav no", "7:00"},
      {"[wecker]\nMINUTE=5\nstunde=23\nAktivMode=1\nSound=\n", "23:5 1 1  stored", ":"},
      {"[Wecker]\nStunde=06\nMinute=45\nAktiv=0\nSound=Gong.wav\n", "06:45 0 0 Gong.wav stored",
       ":"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ini);
    Storage.Files[IniName] = C.Ini;
    EXPECT_EQ(Read(), C.Read);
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
