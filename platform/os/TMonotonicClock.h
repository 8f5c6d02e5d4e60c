#pragma once

#include "forms/ITimerClock.h"

// The system's monotonic and wall clocks, and a sleep that an interrupt or an
// alarm set from another thread can end early.
class TMonotonicClock : public ITimerClock {
 public:
  TMonotonicClock();
  ~TMonotonicClock() override;
  TMonotonicClock(const TMonotonicClock&) = delete;
  TMonotonicClock& operator=(const TMonotonicClock&) = delete;

  TDuration Now() override;
  TDuration Wall() override;
  void Sleep(TDuration Duration) override;
  void Interrupt() override;
  void WakeAt(TDuration At) override;
  void WaitForAlarm() override;
  int RelayHandle() override { return FRelay; }
  void RelayAt(TDuration At) override;
  void EndRelay() override;

 private:
  // Waits at most TimeoutMs (-1: without end) for an interrupt or the alarm,
  // and uses up what came.
  void Wait(int TimeoutMs);

  // An event counter: Interrupt adds to it, a sleep waits for it to become
  // readable and empties it.
  int FInterrupts;
  // A timer on the monotonic clock that becomes readable when the alarm
  // passes.
  int FAlarm;
  // The same for the UI thread's loop; nothing here waits for it.
  int FRelay;
};
