#include "platform/os/TLocalMinute.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/LinuxSystemClock.h"

namespace {

// Sets the process's zone for one test and puts the old one back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* Zone) {
    if (const char* Old = std::getenv("TZ")) FOld = Old;
    setenv("TZ", Zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (FOld)
      setenv("TZ", FOld->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> FOld;
};

void ExpectSameAsLibrary(TLocalMinute& Minute, std::time_t T) {
  std::tm Want{};
  localtime_r(&T, &Want);
  const std::tm Got = Minute.Split(T);
  const auto Fields = [](const std::tm& P) {
    return std::vector<long>{P.tm_year, P.tm_mon,  P.tm_mday, P.tm_hour,  P.tm_min,
                             P.tm_sec,  P.tm_wday, P.tm_yday, P.tm_isdst, P.tm_gmtoff};
  };
  ASSERT_EQ(Fields(Got), Fields(Want)) << "at " << T;
}

struct Case {
  const char* Zone;
  // Around this second, second by second.
  std::time_t Around;
};

// 2026-03-29 01:00:00 UTC and 2026-10-25 01:00:00 UTC: central Europe's
// changes; 2026-03-08 05:00:30 UTC: a rule that changes half a minute in.
const Case Cases[] = {
    {"UTC0", 1798761600},                              // a new year
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1774746000},        // clocks go forward
    {"CET-1CEST,M3.5.0,M10.5.0/3", 1792890000},        // and back
    {"IST-5:30", 1798761600 - 5 * 3600 - 1800},        // half-hour offset, midnight
    {"LMT-0:53:28", 1798761600},                       // an offset with seconds
    {"AAA3BBB,M3.2.0/2:00:30,M11.1.0/2", 1772946030},  // a change mid-minute
    {"IST-5:30", -30},                                 // before 1970
};

TEST(LocalMinute, SplitsEverySecondAsTheLibraryDoesInAnyZone) {
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Zone);
    ZoneScope Zone(C.Zone);
    TLocalMinute Forward, Backward, Jumping;
    for (std::time_t T = C.Around - 150; T <= C.Around + 150; ++T) ExpectSameAsLibrary(Forward, T);
    for (std::time_t T = C.Around + 150; T >= C.Around - 150; --T) ExpectSameAsLibrary(Backward, T);
    // A clock set back and forth by hours and by a second, as a user or a
    // time service may, lands in a minute met before or never.
    for (const std::time_t Step : {0, 3600, -1, 1, -7200, 59, 60, -61, 86400 * 200, 1})
      ExpectSameAsLibrary(Jumping, C.Around + Step);
  }
}

// The zone file replaced while the clock runs: once the library has read it
// again, a minute already split, in this thread or another, is split anew
// rather than kept until the next minute.
TEST(LocalMinute, FollowsAZoneReadAgainAtOnceInEveryThread) {
  const std::time_t T = 1798761600 + 10;
  ZoneScope Zone("UTC0");
  TLocalMinute Here, There;
  Here.Split(T);
  std::thread([&] { There.Split(T); }).join();
  setenv("TZ", "JST-9", 1);
  LinuxSystemClock::ReloadTimeZone();
  ExpectSameAsLibrary(Here, T + 1);
  std::thread([&] { ExpectSameAsLibrary(There, T + 2); }).join();
}

}  // namespace
