#pragma once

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

using TNowFunction = std::function<TLocalTime()>;

// The one source of the local time; tests replace it.
TLocalTime Now();
void SetNowFunction(TNowFunction Function);
// Back to the system clock.
void ResetNowFunction();
