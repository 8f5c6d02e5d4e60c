#pragma once

#include <optional>
#include <string>

#include "forms/TIniFile.h"

// An alarm time as hour and minute texts; two empty texts stand for none.
struct TAlarmTime {
  std::string Hour;
  std::string Minute;
};

// The alarm's settings, section "Wecker" of the settings file: its keys and
// what each reader takes where a key is missing, in one place. It keeps
// nothing: every call reads the file, every change writes it at once.
class TAlarmSettings {
 public:
  explicit TAlarmSettings(TIniFile& File) : FFile(File) {}

  // The alarm as the dialog loads it: where a key is missing, on at 0:00
  // with the default sound, not one-shot. The check takes its time from
  // AlarmMinute, the rest from here.
  std::string Hour() const;
  std::string Minute() const;
  bool Active() const;
  bool OneShot() const;
  // The sound's bare file name.
  std::string Sound() const;
  // Whether an alarm time has been stored, hour and minute both.
  bool TimeStored() const;
  // The minute of the day the alarm rings in (hour × 60 + minute), where a
  // time is stored and forms a time of day: one or two digits each, 7 and 5
  // being 07:05. Nothing otherwise, and such an alarm never rings: a clock
  // never given an alarm time stays silent, as the dialog's OK always
  // stores both fields.
  std::optional<int> AlarmMinute() const;

  // What the alarm time display shows: the alarm time, two digits each,
  // where the alarm rings, and none where it does not.
  TAlarmTime Displayed() const;

  // The dialog's OK: every key, hour first. A write that fails raises and
  // leaves the keys after it as they were.
  void Store(const TAlarmTime& Time, const std::string& Sound, bool Active, bool OneShot);
  // A one-shot alarm has come: the alarm and its one-shot option go off.
  void SwitchOff();

 private:
  TIniFile& FFile;
};
