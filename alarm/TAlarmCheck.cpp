#include "alarm/TAlarmCheck.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "forms/SysUtils.h"

namespace {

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

TAlarmCheck::TAlarmCheck(TNowFunction Clock, TSoundFolder Sounds, ISoundService& Sound,
                         std::function<void()> SwitchedOff)
    : FClock(std::move(Clock)),
      FSounds(std::move(Sounds)),
      FSound(Sound),
      FSwitchedOff(std::move(SwitchedOff)) {}

void TAlarmCheck::Check(TAlarmSettings Settings) {
  // The seconds field of the time text hh:mm:ss, read afresh each time.
  const auto Seconds = [this] { return FClock().Second % 100; };
  if (Seconds() == 1) FLatch = false;
  if (Seconds() != 0 || FLatch) return;
  // A clock that was never given an alarm time stays silent; the dialog's
  // OK always stores both fields.
  if (!Settings.TimeStored()) return;
  const TLocalTime T = FClock();
  const std::string Current = MinuteText(T.Hour, T.Minute);
  const auto Alarm = AlarmMinuteText(Settings.Hour(), Settings.Minute());
  if (!Alarm || *Alarm != Current) return;
  // The match sets the latch, so that a write failing below cannot make the
  // same second ring twice.
  FLatch = true;
  const std::string Path = FSounds.PathOf(Settings.Sound());
  if (Settings.Active()) FSound.PlaySoundAsync(Path);
  if (Settings.OneShot()) {
    Settings.SwitchOff();
    FSwitchedOff();
  }
}
