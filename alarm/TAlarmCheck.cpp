#include "alarm/TAlarmCheck.h"

#include <string>
#include <utility>

namespace {

// The minute of T as one number that no other minute of the calendar shares.
std::int64_t CalendarMinute(const TLocalTime& T) {
  const std::int64_t Day = (static_cast<std::int64_t>(T.Year) * 13 + T.Month) * 32 + T.Day;
  return Day * 1440 + T.Hour * 60 + T.Minute;
}

}  // namespace

TAlarmCheck::TAlarmCheck(TNowFunction Clock, TSoundFolder Sounds, ISoundService& Sound,
                         std::function<void()> SwitchedOff, std::function<void(int)> Rang)
    : FClock(std::move(Clock)),
      FSounds(std::move(Sounds)),
      FSound(Sound),
      FSwitchedOff(std::move(SwitchedOff)),
      FRang(std::move(Rang)) {}

void TAlarmCheck::Check(TAlarmSettings Settings) {
  const TLocalTime T = FClock();
  const std::int64_t Minute = CalendarMinute(T);
  // The first check of a minute decides for all of it: an alarm set for the
  // current minute after that rings the next day, and the settings are read
  // once a minute, not once a second.
  if (Minute == FLatch) return;
  // Set before anything that may raise, so that a write failing below cannot
  // make the same minute ring twice.
  FLatch = Minute;
  const auto Alarm = Settings.AlarmMinute();
  if (!Alarm || *Alarm != T.Hour * 60 + T.Minute) return;
  const std::string Path = FSounds.PathOf(Settings.Sound());
  if (Settings.Active()) {
    FSound.PlaySoundAsync(Path);
    if (FRang) FRang(*Alarm);
  }
  if (Settings.OneShot()) {
    Settings.SwitchOff();
    FSwitchedOff();
  }
}
