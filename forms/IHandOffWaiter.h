#pragma once

// How a thread that hands work to the UI thread waits for it, when it has a
// better way than the application's own condition: a timer's worker sleeps
// on its clock, and learns when the work is done from an alarm that the UI
// thread sets for the moment the worker's next wait ends, so it wakes once
// per tick instead of twice.
class IHandOffWaiter {
 public:
  virtual ~IHandOffWaiter() = default;
  // In the waiting thread, holding no lock: blocks until Finished has been
  // called, or returns earlier; it is called again until the work is done.
  virtual void Block() = 0;
  // In the thread that ran the work or dropped it, with the application's
  // hand-off lock held, so the waiter cannot return and go before this has
  // ended. Ran: the work ran to its end without an error.
  virtual void Finished(bool Ran) = 0;
};
