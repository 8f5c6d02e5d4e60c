#pragma once

#include "forms/ISystemClock.h"

// The system's wall clock in the local zone, as the C library keeps it.
class LinuxSystemClock : public ISystemClock {
 public:
  TLocalTime LocalTime() override;
  std::int64_t Second() override;

  // The file the C library takes the local zone from when TZ is unset.
  static constexpr const char* ZoneFile = "/etc/localtime";
  // Has the C library read the local zone afresh, and every thread's local
  // time follow it from its next reading: the library looks at the zone file
  // only here, never while it splits a time. TZ is left as it was. On the UI
  // thread only: it changes the environment for a moment.
  static void ReloadTimeZone();
  // Reads the zone afresh from File, the file the C library takes it from,
  // when that name leads to a regular file; anything else leaves the zone in
  // use. Whether it read.
  static bool FollowZoneFile(const char* File = ZoneFile);
};
