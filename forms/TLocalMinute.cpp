/*
 * Splits a time into local fields, asking the C library anew only when the minute changes or is
 * not steady.
 */
#include "forms/TLocalMinute.h"

std::tm TLocalMinute::Split(std::time_t Seconds) {
  // Rounded down, also before 1970.
  const std::time_t Minute = Seconds - ((Seconds % 60) + 60) % 60;
  if (!FKnown || Minute != FMinute) {
    FMinute = Minute;
    FKnown = true;
    FStart = std::tm{};
    std::tm End{};
    const std::time_t Last = Minute + 59;
    // Both ends must share offset and daylight saving flag; otherwise adding seconds to the start
    // could give wrong fields.
    FSteady = localtime_r(&Minute, &FStart) && localtime_r(&Last, &End) && FStart.tm_sec == 0 &&
              End.tm_sec == 59 && End.tm_gmtoff == FStart.tm_gmtoff &&
              End.tm_isdst == FStart.tm_isdst;
  }
  std::tm Parts{};
  if (FSteady) {
    Parts = FStart;
    Parts.tm_sec = static_cast<int>(Seconds - Minute);
  } else {
    localtime_r(&Seconds, &Parts);
  }
  return Parts;
}
