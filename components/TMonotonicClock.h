#pragma once

#include "components/ITimerClock.h"

// The system's monotonic clock, and a sleep that an interrupt can end early.
class TMonotonicClock : public ITimerClock {
 public:
  TMonotonicClock();
  ~TMonotonicClock() override;
  TMonotonicClock(const TMonotonicClock&) = delete;
  TMonotonicClock& operator=(const TMonotonicClock&) = delete;

  TDuration Now() override;
  void Sleep(TDuration Duration) override;
  void Interrupt() override;

 private:
  // An event counter: Interrupt adds to it, Sleep waits for it to become
  // readable and empties it.
  int FInterrupts;
};
