/*
 * Splits the system time into local calendar fields through a TLocalMinute kept by each thread.
 */
#include "platform/os/LinuxSystemClock.h"

#include <sys/time.h>

#include <ctime>

#include "platform/os/TLocalMinute.h"

TLocalTime LinuxSystemClock::LocalTime() {
  timeval TV{};
  gettimeofday(&TV, nullptr);
  // Each thread keeps its own minute, so no lock is needed.
  thread_local TLocalMinute Minute;
  const std::tm Parts = Minute.Split(TV.tv_sec);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return TLocalTime{Parts.tm_year + 1900,
                    Parts.tm_mon + 1,
                    Parts.tm_mday,
                    Parts.tm_hour,
                    Parts.tm_min,
                    Parts.tm_sec,
                    static_cast<int>(TV.tv_usec / 1000)};
}

std::int64_t LinuxSystemClock::Second() {
  timeval TV{};
  gettimeofday(&TV, nullptr);
  return TV.tv_sec;
}

void LinuxSystemClock::ReloadTimeZone() {
  // The new zone must be in place before the minutes are forgotten.
  tzset();
  TLocalMinute::ForgetAll();
}
