#include "forms/TLocalTime.h"

#include <sys/time.h>

#include <ctime>

#include "forms/TLocalMinute.h"

namespace {

TLocalTime SystemNow() {
  timeval TV{};
  gettimeofday(&TV, nullptr);
  // Each thread keeps its own minute, so no lock is needed.
  thread_local TLocalMinute Minute;
  const std::tm Parts = Minute.Split(TV.tv_sec);
  return TLocalTime{Parts.tm_year + 1900,
                    Parts.tm_mon + 1,
                    Parts.tm_mday,
                    Parts.tm_hour,
                    Parts.tm_min,
                    Parts.tm_sec,
                    static_cast<int>(TV.tv_usec / 1000)};
}

TNowFunction& CurrentFunction() {
  static TNowFunction Function;
  return Function;
}

}  // namespace

TLocalTime Now() {
  const TNowFunction& F = CurrentFunction();
  return F ? F() : SystemNow();
}

void SetNowFunction(TNowFunction Function) {
  CurrentFunction() = std::move(Function);
}

void ResetNowFunction() {
  CurrentFunction() = nullptr;
}

bool NowIsSystemClock() {
  return !CurrentFunction();
}

void ReloadTimeZone() {
  tzset();
  TLocalMinute::ForgetAll();
}

std::int64_t SystemSecond() {
  timeval TV{};
  gettimeofday(&TV, nullptr);
  return TV.tv_sec;
}
