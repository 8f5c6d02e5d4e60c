#pragma once

#include <cstdint>
#include <functional>

// A moment of the local wall clock, split into its fields.
struct TLocalTime {
  int Year = 2000;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MilliSecond = 0;
};

// Writes Value, 0 to 99, as two digits with a leading zero, as "%02d" would;
// for the per-second texts, where a format call costs more than the rest.
inline void PutTwoDigits(char* Out, int Value) {
  Out[0] = static_cast<char>('0' + Value / 10);
  Out[1] = static_cast<char>('0' + Value % 10);
}

using TNowFunction = std::function<TLocalTime()>;

// The one source of the local time; tests replace it.
TLocalTime Now();
void SetNowFunction(TNowFunction Function);
// Back to the system clock.
void ResetNowFunction();
// Whether Now() reads the system clock, not a replacement.
bool NowIsSystemClock();
// The file the C library takes the local zone from when TZ is unset.
constexpr const char* SystemZoneFile = "/etc/localtime";
// Has the C library read the local zone afresh, and every thread's local
// time follow it from its next reading: the library looks at the zone file
// only here, never while it splits a time.
void ReloadTimeZone();
// The system clock's seconds since the epoch, from the same reading that
// Now() splits: the local second changes exactly when this does. Callable
// from any thread.
std::int64_t SystemSecond();
