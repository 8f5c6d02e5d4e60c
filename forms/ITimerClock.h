#pragma once

#include <chrono>

// The clock a timer's worker measures its waits on, the wall clock it keeps
// its ticks in step with, and the sleep it spends the waits in. Tests put in
// one they control.
class ITimerClock {
 public:
  using TDuration = std::chrono::nanoseconds;

  virtual ~ITimerClock() = default;
  // Monotonic time since some fixed point.
  virtual TDuration Now() = 0;
  // The wall clock, whose seconds a clock shows: time since the epoch.
  virtual TDuration Wall() = 0;
  // Sleeps for at most Duration. It may return earlier, so the caller looks
  // at Now to learn how much time has gone; it returns at once when Interrupt
  // was called since the last Sleep.
  virtual void Sleep(TDuration Duration) = 0;
  // From any thread: ends the Sleep in progress, or else the next one.
  virtual void Interrupt() = 0;
  // From any thread: sets the alarm for At, on Now's scale, replacing one
  // set before. When it passes it ends the WaitForAlarm or Sleep in progress,
  // or else the next one.
  virtual void WakeAt(TDuration At) = 0;
  // Sleeps until the alarm passes or Interrupt is called; it may return
  // earlier, so the caller looks at what it waits for.
  virtual void WaitForAlarm() = 0;

  // A second alarm, for the UI thread's event loop to keep a wait in the
  // worker's place: a handle that becomes readable when the alarm passes, or
  // -1 where the clock has none.
  virtual int RelayHandle() { return -1; }
  // From the UI thread: sets that alarm for At, on Now's scale, replacing one
  // set before.
  virtual void RelayAt(TDuration /*At*/) {}
  // From the UI thread: clears it, so that its handle is no longer readable.
  virtual void EndRelay() {}
};
