#include "alarm/TAlarmSettings.h"

#include <string_view>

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

// What the alarm time display takes: its own defaults, under which a file
// without the keys shows no alarm although the check would ring at 0:00.
constexpr std::string_view DisplayedHour = "00";
constexpr std::string_view DisplayedMinute = "00";
constexpr bool DisplayedActive = false;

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

TAlarmTime TAlarmSettings::Displayed() const {
  if (!FFile.ReadBool(Section, ActiveKey, DisplayedActive)) return {};
  const std::string Minute = FFile.ReadString(Section, MinuteKey, DisplayedMinute);
  return {FFile.ReadString(Section, HourKey, DisplayedHour), Minute};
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
