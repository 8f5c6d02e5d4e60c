#pragma once

#include <optional>
#include <string>

#include "forms/TLocalTime.h"

// What a tray host shows over the clock's icon: the time as title, the
// date and, while an alarm is set, its time as description.
struct TTrayToolTip {
  std::string Title;
  std::string Description;

  bool operator==(const TTrayToolTip&) const = default;

  // Time and date as the clock shows them, hh:mm and dd.mm.yyyy with the
  // tens of the hour and of the day blank when 0; AlarmMinute is the alarm's
  // minute of the day where one rings, "AL 7:00" after the date.
  static TTrayToolTip For(const TLocalTime& Time, std::optional<int> AlarmMinute);
};
