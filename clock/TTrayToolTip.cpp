#include "clock/TTrayToolTip.h"

#include <cstdio>

TTrayToolTip TTrayToolTip::For(const TLocalTime& T, std::optional<int> AlarmMinute) {
  char Time[8], Date[16], Alarm[16] = "";
  std::snprintf(Time, sizeof Time, "%d:%02d", T.Hour % 100, T.Minute % 100);
  std::snprintf(Date, sizeof Date, "%d.%02d.%04d", T.Day % 100, T.Month % 100, T.Year % 10000);
  // The letters A and L stand beside the alarm time on the face as well.
  if (AlarmMinute && *AlarmMinute >= 0 && *AlarmMinute < 24 * 60)
    std::snprintf(Alarm, sizeof Alarm, "\nAL %d:%02d", *AlarmMinute / 60, *AlarmMinute % 60);
  return {Time, std::string(Date) + Alarm};
}
