#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "clock/TForm1.h"
#include "dialogs/TForm2.h"
#include "forms/SysUtils.h"
#include "forms/TLocalTime.h"

namespace {

// The seconds field of the time text hh:mm:ss, read afresh from the clock.
std::string SecondsNow() {
  char Text[2];
  PutTwoDigits(Text, Now().Second % 100);
  return std::string(Text, 2);
}

std::string MinuteText(int Hour, int Minute) {
  char Text[8];
  std::snprintf(Text, sizeof Text, "%02d:%02d", Hour % 100, Minute % 100);
  return Text;
}

// One or two decimal digits, as a time of day writes them.
std::optional<int> TimeField(const std::string& Text, int Limit) {
  if (Text.size() > 2) return std::nullopt;
  const auto Value = DecimalDigits(Text);
  if (!Value || *Value > static_cast<std::uint32_t>(Limit)) return std::nullopt;
  return static_cast<int>(*Value);
}

// The stored alarm time as "hh:nn"; 7 and 5 come out as 07:05. Values that
// form no time of day give nothing, and that alarm never rings.
std::optional<std::string> AlarmMinuteText(const std::string& Hour, const std::string& Minute) {
  const auto H = TimeField(Hour, 23), M = TimeField(Minute, 59);
  if (!H || !M) return std::nullopt;
  return MinuteText(*H, *M);
}

}  // namespace

void TForm1::CheckAlarm() {
  if (SecondsNow() == "01") FAlarmLatch = false;
  if (SecondsNow() != "00" || FAlarmLatch) return;
  // A clock that was never given an alarm time stays silent; the dialog's
  // OK always stores both fields.
  if (!inifile->ValueExists("Wecker", "Stunde") || !inifile->ValueExists("Wecker", "Minute"))
    return;
  const TLocalTime T = Now();
  const std::string Current = MinuteText(T.Hour, T.Minute);
  const auto Alarm = AlarmMinuteText(inifile->ReadString("Wecker", "Stunde", "0"),
                                     inifile->ReadString("Wecker", "Minute", "00"));
  if (!Alarm || *Alarm != Current) return;
  // The match sets the latch, so that a write failing below cannot make the
  // same second ring twice.
  FAlarmLatch = true;
  const std::string Path =
      AlarmSounds().PathOf(inifile->ReadString("Wecker", "Sound", "Zorbula.wav"));
  if (inifile->ReadBool("Wecker", "Aktiv", true)) FSound.PlaySoundAsync(Path);
  if (inifile->ReadBool("Wecker", "AktivMode", false)) {
    inifile->WriteBool("Wecker", "Aktiv", false);
    inifile->WriteBool("Wecker", "AktivMode", false);
    alarmdisplay("", "");
    if (Form2) Form2->AlarmSwitchedOff();
  }
}

TSoundFolder TForm1::AlarmSounds() const {
  return TSoundFolder(FFiles.SoundFolders);
}
