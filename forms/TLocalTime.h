#pragma once

#include <cstdint>
#include <functional>

class ISystemClock;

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

// The one source of the local time: the computer's clock, which tests
// replace.
TLocalTime Now();
void SetNowFunction(TNowFunction Function);
// Back to the computer's clock.
void ResetNowFunction();
// Whether Now() reads the computer's clock, not a replacement.
bool NowIsSystemClock();
// Where the computer's clock is read: the program sets it as it starts,
// before another thread reads it. Without one, Now() gives TLocalTime's
// defaults and SystemSecond() 0.
void SetSystemClock(ISystemClock* Clock);
// The computer's clock's seconds since the epoch, as ISystemClock::Second.
std::int64_t SystemSecond();
