#include "components/TTimerThread.h"

#include <algorithm>
#include <utility>

#include "components/TThrdTimer.h"

// A wait is measured on the monotonic clock and spent in sleeps that may end
// early: the UI thread, a signal, or a library that fakes the clocks (as
// libfaketime does in our end-to-end tests) can each cut one short. So after
// every sleep the worker asks the clock what is left and sleeps again for that;
// taking a sleep's return for the end of the wait once had the clock tick some
// 1,800 times a second under libfaketime.
TTimerThread::TTimerThread(TThrdTimer* Owner, IUiThread* Ui, std::unique_ptr<ITimerClock> Clock,
                           std::unique_ptr<IThreadScheduler> Scheduler)
    : FOwner(Owner),
      FUi(Ui),
      FDispatch([Owner] { Owner->DispatchTick(); }),
      FClock(std::move(Clock)),
      FScheduler(std::move(Scheduler)) {
  const int Relay = FClock->RelayHandle();
  FRelayWatched = Relay >= 0 && FUi && FUi->WatchHandle(Relay, [this] { RelayRang(); });
  FThread = std::thread([this] { Run(); });
}

TTimerThread::~TTimerThread() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FTerminated = true;
    EndRelay();
  }
  if (FRelayWatched) FUi->UnwatchHandle(FClock->RelayHandle());
  FWake.notify_all();
  FClock->Interrupt();
  // A hand-off queued now would wait for the UI thread, which is busy here:
  // drop it, and refuse the worker any later one.
  if (FUi) FUi->CloseHandOffs(FOwner);
  FThread.join();
  if (FUi) FUi->ReopenHandOffs(FOwner);
}

// Both wake a worker that sleeps through dropped ticks, so that it looks
// again at the pause and the interval.
void TTimerThread::Pause() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FPaused = true;
    EndRelay();
  }
  FClock->Interrupt();
}

void TTimerThread::Resume() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FPaused = false;
  }
  FWake.notify_all();
  FClock->Interrupt();
}

bool TTimerThread::Paused() const {
  std::lock_guard<std::mutex> Lock(FLock);
  return FPaused;
}

bool TTimerThread::Waiting() const {
  std::lock_guard<std::mutex> Lock(FLock);
  return FWaiting;
}

bool TTimerThread::Finished() const {
  std::lock_guard<std::mutex> Lock(FLock);
  return FFinished;
}

std::exception_ptr TTimerThread::FatalException() const {
  std::lock_guard<std::mutex> Lock(FLock);
  return FFatalException;
}

pid_t TTimerThread::ThreadId() const {
  std::lock_guard<std::mutex> Lock(FLock);
  return FScheduler ? FScheduler->ThreadId() : 0;
}

void TTimerThread::Run() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (FScheduler) FScheduler->Enter();
  }
  // An error of a tick ends the worker, as an uncaught error ends a thread;
  // it is kept, not shown.
  std::exception_ptr Error;
  try {
    Execute();
  } catch (...) {
    Error = std::current_exception();
  }
  std::lock_guard<std::mutex> Lock(FLock);
  FFatalException = Error;
  FFinished = true;
}

void TTimerThread::Execute() {
  // Ticks reach the UI thread only through its hand-off.
  if (!FUi) return;
  for (;;) {
    if (!WaitForTick()) return;
    // A tick that would change nothing costs the UI thread no wake-up.
    if (TickIsIdle()) continue;
    // Blocks until the UI thread has run the tick, so ticks never overlap
    // and never pile up; false when destruction dropped it.
    FUi->Synchronize(FOwner, FDispatch, this);
    std::lock_guard<std::mutex> Lock(FLock);
    if (FTerminated) return;
  }
}

bool TTimerThread::WaitForTick() {
  std::unique_lock<std::mutex> Lock(FLock);
  // While the UI thread keeps the wait, or runs a tick in the worker's
  // place, the worker only sleeps; its alarm is not set meanwhile.
  while (FRelay != TRelay::Off && !FTerminated) {
    Lock.unlock();
    FClock->WaitForAlarm();
    Lock.lock();
  }
  if (FRelayError) std::rethrow_exception(std::exchange(FRelayError, nullptr));
  // The wait runs in real time from its start; a pause does not stop it.
  // A wait that the tick's end began has passed the pause already.
  ITimerClock::TDuration Step;
  TWaitEnd End;
  if (FBegun) {
    FBegun = false;
    Step = FBegunStep;
    End = FBegunEnd;
  } else {
    if (!WaitWhilePaused(Lock)) return false;
    Step = Interval();
    End = WaitEnd(FClock->Now(), Step, WallLead());
    FWaiting = true;
  }
  // The priority is looked at once per wait, and applied when it changed.
  const TThreadPriority Priority = FOwner->Priority();
  if (Priority != FApplied) ApplyPriority(Priority);
  // The length of the wait that begins as this one ends, as read at the
  // latest wake-up: a change of the interval wakes the worker.
  ITimerClock::TDuration Next = Step;
  // A sleep may end early, so the clock, not the sleep, says when the wait
  // is over.
  while (!FTerminated) {
    const ITimerClock::TDuration Now = FClock->Now();
    if (Now >= End.At) {
      // A tick that would be dropped is never handed over: the next wait
      // begins at its deadline, unless a pause holds the worker there.
      if (FPaused || Next <= ITimerClock::TDuration::zero() || !TickIsIdle()) break;
      End = WaitAfter(End, Next, WallLead());
      Step = Next;
      continue;
    }
    // A clock set back (a faked one can be) shortens the wait to one
    // interval from now rather than stretching it by the step.
    if (End.At > Now + Step) End = {Now + Step, false, End.Lagging};
    Next = Interval();
    const ITimerClock::TDuration WakeAt = FPaused ? End.At : FirstTickToHandOver(End, Next);
    Lock.unlock();
    FClock->Sleep(WakeAt - Now);
    Lock.lock();
  }
  FWaiting = false;
  return WaitWhilePaused(Lock);
}

void TTimerThread::Block() {
  FClock->WaitForAlarm();
}

// On the UI thread as a tick has run, or on the thread that dropped it. The
// next wait begins now, as it would had the worker gone on at once: with the
// interval of this moment and before any later pause. Its alarm is set for
// the first tick that will not be dropped.
void TTimerThread::Finished(bool Ran) {
  std::lock_guard<std::mutex> Lock(FLock);
  if (!Ran || FPaused || FTerminated) {
    FClock->Interrupt();
    return;
  }
  BeginWait();
}

void TTimerThread::BeginWait() {
  const ITimerClock::TDuration Now = FClock->Now();
  FBegun = true;
  FBegunStep = Interval();
  FBegunEnd = WaitEnd(Now, FBegunStep, WallLead());
  FWaiting = true;
  const ITimerClock::TDuration At = FirstTickToHandOver(FBegunEnd, FBegunStep);
  // A priority the worker has yet to apply keeps the wait with the worker,
  // which applies it as it takes the wait up.
  if (FRelayWatched && FBegunStep > ITimerClock::TDuration::zero() &&
      FOwner->Priority() == FApplied) {
    FRelay = TRelay::Waiting;
    FClock->RelayAt(At);
  } else {
    FClock->WakeAt(At);
  }
}

// What the worker would do on waking at its alarm, done where it would
// cost the worker a wake-up and the UI thread a hand-off: drop the ticks
// that would be dropped, then run the tick or wait on.
void TTimerThread::RelayRang() {
  std::unique_lock<std::mutex> Lock(FLock);
  if (FRelay != TRelay::Waiting) {
    FClock->EndRelay();
    return;
  }
  const ITimerClock::TDuration Now = FClock->Now();
  const ITimerClock::TDuration Step = FBegunStep;
  TWaitEnd End = FBegunEnd;
  while (Now >= End.At && TickIsIdle()) End = WaitAfter(End, Step, WallLead());
  if (Now < End.At) {
    // As the worker would: a clock set back shortens the wait to one step.
    if (End.At > Now + Step) End = {Now + Step, false, End.Lagging};
    FBegunEnd = End;
    FClock->RelayAt(FirstTickToHandOver(End, Step));
    return;
  }
  // The alarm stays readable until the next wait sets it again; a modal
  // window's loop in the tick that meets it clears it above.
  FRelay = TRelay::Ticking;
  FBegun = false;
  FWaiting = false;
  Lock.unlock();
  std::exception_ptr Error;
  try {
    FDispatch();
  } catch (...) {
    Error = std::current_exception();
  }
  Lock.lock();
  FRelay = TRelay::Off;
  if (Error || FPaused || FTerminated) {
    FRelayError = std::move(Error);
    FClock->Interrupt();
  } else {
    BeginWait();
  }
  if (FRelay != TRelay::Waiting) FClock->EndRelay();
}

void TTimerThread::EndRelay() {
  if (FRelay != TRelay::Waiting) return;
  FRelay = TRelay::Off;
  FClock->EndRelay();
}

ITimerClock::TDuration TTimerThread::Interval() const {
  return std::chrono::milliseconds(FOwner->Interval());
}

ITimerClock::TDuration TTimerThread::WallLead() const {
  // The wall clock first: a moment passing between the readings then puts
  // a second's start later on the monotonic clock, never earlier.
  const ITimerClock::TDuration Wall = FClock->Wall();
  return Wall - FClock->Now();
}

bool TTimerThread::TickIsIdle() const {
  const std::int64_t Idle = FOwner->IdleSecond();
  return Idle >= 0 && Idle == std::chrono::floor<std::chrono::seconds>(FClock->Wall()).count();
}

// A timer with an idle second shows the wall clock's seconds, so the wait in
// which one begins ends just after that, whatever the moment the timer
// started: the tick that shows the new second comes then, and the waits
// after it begin from there, so each second puts the ticks back in step. A
// wait never grows; one longer than a second is left as it is, as its ticks
// skip seconds anyway and cutting it would tick more often than asked. A
// timer without an idle second keeps its interval's rhythm.
TTimerThread::TWaitEnd TTimerThread::WaitEnd(ITimerClock::TDuration Start,
                                             ITimerClock::TDuration Step,
                                             ITimerClock::TDuration Lead, bool Lagging) const {
  const ITimerClock::TDuration End = Start + Step;
  if (Lagging || Step > std::chrono::seconds(1) || FOwner->IdleSecond() < 0)
    return {End, false, Lagging};
  // The last second's start, plus the margin, that the wait reaches.
  const ITimerClock::TDuration Aligned =
      std::chrono::floor<std::chrono::seconds>(End + Lead - SecondMargin) + SecondMargin - Lead;
  if (Aligned <= Start) return {End, false, false};
  return {Aligned, true, false};
}

// A wait cut short for a second's start whose tick still finds the second
// before lies on a wall clock that lags the monotonic one: a faked clock
// that runs slow or stands still, or one set back. Cutting for that start
// again would put it a little later each time and wake the timer over and
// over, so the waits keep their length until a tick is handed over.
TTimerThread::TWaitEnd TTimerThread::WaitAfter(const TWaitEnd& Dropped, ITimerClock::TDuration Step,
                                               ITimerClock::TDuration Lead) const {
  return WaitEnd(Dropped.At, Step, Lead, Dropped.Cut || Dropped.Lagging);
}

// The ticks due before the wall clock leaves the owner's idle second would
// all be dropped, so the worker sleeps through them in one go: the tick it
// wakes for ends the same chain of waits, so nothing a tick shows changes.
ITimerClock::TDuration TTimerThread::FirstTickToHandOver(TWaitEnd End,
                                                         ITimerClock::TDuration Next) const {
  const std::int64_t Idle = FOwner->IdleSecond();
  if (Idle < 0 || Next <= ITimerClock::TDuration::zero()) return End.At;
  const ITimerClock::TDuration Wall = FClock->Wall();
  const ITimerClock::TDuration Lead = Wall - FClock->Now();
  const auto Second = std::chrono::floor<std::chrono::seconds>(Wall);
  if (Second.count() != Idle) return End.At;
  const ITimerClock::TDuration SecondEnds = Second + std::chrono::seconds(1) - Lead;
  while (End.At < SecondEnds) End = WaitAfter(End, Next, Lead);
  return End.At;
}

bool TTimerThread::WaitWhilePaused(std::unique_lock<std::mutex>& Lock) {
  FWake.wait(Lock, [this] { return !FPaused || FTerminated; });
  return !FTerminated;
}

void TTimerThread::ApplyPriority(TThreadPriority Priority) {
  FApplied = Priority;
  if (FScheduler) FScheduler->Apply(Priority);
}
