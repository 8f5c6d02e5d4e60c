/*
 * Answers Now() from a replacement function if one is set, otherwise from the installed clock;
 * SystemSecond() ignores the replacement.
 */
#include "forms/TLocalTime.h"

#include <atomic>

#include "forms/ISystemClock.h"

namespace {

// A function-local static is built at first use, so a call made during another file's static
// initialization finds it ready.
TNowFunction& CurrentFunction() {
  static TNowFunction Function;
  return Function;
}

std::atomic<ISystemClock*> SystemClock{nullptr};

}  // namespace

TLocalTime Now() {
  const TNowFunction& F = CurrentFunction();
  if (F) return F();
  ISystemClock* Clock = SystemClock.load(std::memory_order_relaxed);
  return Clock ? Clock->LocalTime() : TLocalTime{};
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

void SetSystemClock(ISystemClock* Clock) {
  SystemClock.store(Clock, std::memory_order_relaxed);
}

std::int64_t SystemSecond() {
  ISystemClock* Clock = SystemClock.load(std::memory_order_relaxed);
  return Clock ? Clock->Second() : 0;
}
