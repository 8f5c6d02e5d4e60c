#pragma once

#include <memory>

#include "components/TTimerServices.h"
#include "forms/TApplication.h"
#include "platform/os/TMonotonicClock.h"

// A timer's services as the program hands them in: the application's hand-off
// and the system's clock. The priority stays as the test runs it.
inline TTimerServices SystemTimerServices() {
  return {Application ? &Application->HandOffs() : nullptr,
          [] { return std::make_unique<TMonotonicClock>(); }, nullptr};
}
