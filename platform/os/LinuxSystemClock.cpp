#include "platform/os/LinuxSystemClock.h"

#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

// glibc's tzset() keeps the zone it has when the file's device, inode and
// modification time in whole seconds are those of its last reading: a file
// written again within that second (cp twice in a row) would keep the first
// zone for good. A zone of no file in between makes the next reading a full
// one; TZ=":" is UTC and opens nothing. No other thread splits a local time
// meanwhile: the timer's worker only sleeps. An update's transfer may read
// the environment (curl's proxy variables) at the same time; glibc appends
// TZ and removes it again, and the other entries keep their values.
void LinuxSystemClock::ReloadTimeZone() {
  std::optional<std::string> Kept;
  if (const char* Set = std::getenv("TZ")) Kept = Set;
  setenv("TZ", ":", 1);
  tzset();
  if (Kept)
    setenv("TZ", Kept->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  TLocalMinute::ForgetAll();
}

// The library opens the file to read it, and opening a FIFO waits for a
// writer, with the UI thread inside; a folder or a missing file would turn
// the zone into UTC. The zone in use is a better guess for all of them.
bool LinuxSystemClock::FollowZoneFile(const char* File) {
  struct stat Info {};
  if (stat(File, &Info) != 0 || !S_ISREG(Info.st_mode)) return false;
  ReloadTimeZone();
  return true;
}
