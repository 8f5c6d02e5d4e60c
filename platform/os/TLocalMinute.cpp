#include "platform/os/TLocalMinute.h"

#include <atomic>

namespace {

// Counts the zone's readings; each thread's minute compares its own count
// with it, which costs one load a second.
std::atomic<unsigned> ZoneReadings{0};

}  // namespace

void TLocalMinute::ForgetAll() {
  ZoneReadings.fetch_add(1, std::memory_order_release);
}

std::tm TLocalMinute::Split(std::time_t Seconds) {
  // Rounded down, also before 1970.
  const std::time_t Minute = Seconds - ((Seconds % 60) + 60) % 60;
  const unsigned Zone = ZoneReadings.load(std::memory_order_acquire);
  if (!FKnown || Minute != FMinute || Zone != FZone) {
    FMinute = Minute;
    FZone = Zone;
    FKnown = true;
    FStart = std::tm{};
    std::tm End{};
    const std::time_t Last = Minute + 59;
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
