#pragma once

#include <cstdint>

#include "forms/TLocalTime.h"

// The computer's clock, as the platform reads it.
class ISystemClock {
 public:
  virtual ~ISystemClock() = default;
  // The local time now.
  virtual TLocalTime LocalTime() = 0;
  // Seconds since the epoch, from the clock that LocalTime splits: the local
  // second changes exactly when this does. Callable from any thread.
  virtual std::int64_t Second() = 0;
};
