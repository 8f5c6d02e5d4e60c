#include "alarm/TAlarmSettings.h"

#include <cstdint>
#include <string_view>

#include "forms/SysUtils.h"
#include "forms/TLocalTime.h"

namespace {

constexpr std::string_view Section = "Wecker";
constexpr std::string_view HourKey = "Stunde";
constexpr std::string_view MinuteKey = "Minute";
constexpr std::string_view ActiveKey = "Aktiv";
constexpr std::string_view OneShotKey = "AktivMode";
constexpr std::string_view SoundKey = "Sound";

// What the dialog and the check take for a missing key.
constexpr std::string_view DefaultHour = "0";
constexpr std::string_view DefaultMinute = "00";
constexpr bool DefaultActive = true;
constexpr bool DefaultOneShot = false;
constexpr std::string_view DefaultSound = "Zorbula.wav";

// One or two decimal digits, as a time of day writes them.
std::optional<int> TimeField(const std::string& Text, int Limit) {
  if (Text.size() > 2) return std::nullopt;
  const auto Value = DecimalDigits(Text);
  if (!Value || *Value > static_cast<std::uint32_t>(Limit)) return std::nullopt;
  return static_cast<int>(*Value);
}

}  // namespace

std::string TAlarmSettings::Hour() const {
  return FFile.ReadString(Section, HourKey, DefaultHour);
}

std::string TAlarmSettings::Minute() const {
  return FFile.ReadString(Section, MinuteKey, DefaultMinute);
}

bool TAlarmSettings::Active() const {
  return FFile.ReadBool(Section, ActiveKey, DefaultActive);
}

bool TAlarmSettings::OneShot() const {
  return FFile.ReadBool(Section, OneShotKey, DefaultOneShot);
}

std::string TAlarmSettings::Sound() const {
  return FFile.ReadString(Section, SoundKey, DefaultSound);
}

bool TAlarmSettings::TimeStored() const {
  return FFile.ValueExists(Section, HourKey) && FFile.ValueExists(Section, MinuteKey);
}

std::optional<int> TAlarmSettings::AlarmMinute() const {
  // A missing key reads as an empty text, which is no time of day: two reads
  // of the file rather than four.
  const auto H = TimeField(FFile.ReadString(Section, HourKey, ""), 23);
  if (!H) return std::nullopt;
  const auto M = TimeField(FFile.ReadString(Section, MinuteKey, ""), 59);
  if (!M) return std::nullopt;
  return *H * 60 + *M;
}

TAlarmTime TAlarmSettings::Displayed() const {
  // The display agrees with the check: an alarm that stays silent, for want
  // of a time or of Aktiv, shows none.
  const auto At = AlarmMinute();
  if (!At || !Active()) return {};
  char Hour[3] = "hh", Minute[3] = "mm";
  PutTwoDigits(Hour, *At / 60);
  PutTwoDigits(Minute, *At % 60);
  return {Hour, Minute};
}

void TAlarmSettings::Store(const TAlarmTime& Time, const std::string& Sound, bool Active,
                           bool OneShot) {
  FFile.WriteString(Section, HourKey, Time.Hour);
  FFile.WriteString(Section, MinuteKey, Time.Minute);
  FFile.WriteString(Section, SoundKey, Sound);
  FFile.WriteBool(Section, ActiveKey, Active);
  FFile.WriteBool(Section, OneShotKey, OneShot);
}

void TAlarmSettings::SwitchOff() {
  FFile.WriteBool(Section, ActiveKey, false);
  FFile.WriteBool(Section, OneShotKey, false);
}
