#pragma once

#include <ctime>

// Splits seconds since the epoch into the local time's fields, as
// localtime_r does, asking the C library once a minute instead of each time.
// The library works through the zone's rules on every call (glibc may parse
// the zone's rule string again each time): the largest share of the library
// code a tick of the clock ran. Within one minute of the system clock the
// local time moves second by second with it, unless the zone's offset has
// seconds in it or changes during that very minute: both are checked at the
// minute's start, and such a minute is split by the library second by second.
class TLocalMinute {
 public:
  std::tm Split(std::time_t Seconds);
  // The C library has read the zone anew: every minute split before, in any
  // thread, is split again at its next use.
  static void ForgetAll();

 private:
  // The first second of the minute the fields below describe, and the zone
  // reading they were split under.
  std::time_t FMinute = -1;
  unsigned FZone = 0;
  bool FKnown = false;
  // The fields at FMinute, and whether the minute's later seconds follow
  // from them.
  std::tm FStart{};
  bool FSteady = false;
};
