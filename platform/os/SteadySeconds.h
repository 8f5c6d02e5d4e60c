#pragma once

#include <chrono>

// Seconds on the steady clock, for the watches that time what the window
// manager and the user do.
inline double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
