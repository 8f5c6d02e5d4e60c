#pragma once

#include <functional>
#include <memory>

#include "forms/IThreadScheduler.h"
#include "forms/ITimerClock.h"
#include "forms/IUiThread.h"

// What a worker-thread timer is handed by its owner. Without a UI thread or
// a clock it never ticks; without a scheduler its worker keeps the priority
// it started with.
struct TTimerServices {
  IUiThread* Ui = nullptr;
  std::function<std::unique_ptr<ITimerClock>()> NewClock;
  std::function<std::unique_ptr<IThreadScheduler>()> NewScheduler;
};
