#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "forms/IThreadScheduler.h"
#include "forms/ITimerClock.h"
#include "forms/IUiThread.h"

class TThrdTimer;

// The worker of a TThrdTimer: waits for the timer's interval, hands one tick to
// the UI thread, waits there until it has run, and starts over. The UI thread
// pauses and resumes it; a pause holds the worker before it would begin a wait
// or hand a tick over, but never stops the clock of a wait already begun.
//
// The next wait begins as the tick ends. The UI thread, having run the tick,
// begins it on the worker's behalf and sets the worker's alarm for its end,
// so the worker sleeps from the hand-off straight to its next tick.
//
// Where the UI thread's event loop can watch the clock's relay alarm, it
// keeps that wait itself and, when it is over, runs the tick in the
// worker's place, as the hand-off would, while the worker stays blocked:
// a tick then wakes one thread instead of two. Any pause, the worker's end
// or an error of the tick hands the wait back to the worker, which goes on
// from where the wait stands.
//
// A timer whose ticks show the wall clock's second (one with an idle second)
// keeps them in step with it: the wait during which a second begins ends
// just after that, so the tick that shows the new second comes then, not at
// a moment set by when the timer started.
class TTimerThread : private IUiThread::IWaiter {
 public:
  // How long after a wall-clock second begins the tick that shows it is
  // due: enough that the tick never reads the second before.
  static constexpr std::chrono::microseconds SecondMargin{100};

  // Starts running at once, its waits measured on Clock, its ticks handed to
  // Ui (none without it), its priority set through Scheduler (kept without
  // it); Owner and Ui must outlive the worker.
  TTimerThread(TThrdTimer* Owner, IUiThread* Ui, std::unique_ptr<ITimerClock> Clock,
               std::unique_ptr<IThreadScheduler> Scheduler = nullptr);
  // Ends the worker: any hand-off it has queued is dropped, never run.
  ~TTimerThread() override;
  TTimerThread(const TTimerThread&) = delete;
  TTimerThread& operator=(const TTimerThread&) = delete;

  void Pause();
  void Resume();
  bool Paused() const;
  // A wait has begun and not yet run out.
  bool Waiting() const;
  // The worker has left its loop: destroyed, or ended by an error of a tick.
  bool Finished() const;
  // The error that ended the worker, if one did.
  std::exception_ptr FatalException() const;
  // The kernel's id of the worker thread; 0 until it has started.
  pid_t ThreadId() const;

 private:
  void Run();
  void Execute();
  // Waits for the owner's interval, from now, then until no pause holds the
  // worker. False when the worker is to terminate instead.
  bool WaitForTick();
  // IUiThread::IWaiter: the worker blocked in a hand-off.
  void Block() override;
  void Finished(bool Ran) override;
  bool WaitWhilePaused(std::unique_lock<std::mutex>& Lock);
  // With FLock held: the wait that begins now, as a tick has ended.
  void BeginWait();
  // On the UI thread, when the relay alarm rings.
  void RelayRang();
  // With FLock held: hands a wait that the UI thread keeps back to the worker.
  void EndRelay();
  ITimerClock::TDuration Interval() const;
  // How far the wall clock is ahead of the monotonic one, read now.
  ITimerClock::TDuration WallLead() const;
  // Whether a tick due now falls in the owner's idle second.
  bool TickIsIdle() const;
  // Where a wait ends, on the monotonic clock. Cut: cut short to end just
  // after a second of the wall clock begins. Lagging: it follows, through
  // dropped ticks only, a wait so cut whose tick found the second before.
  struct TWaitEnd {
    ITimerClock::TDuration At{};
    bool Cut = false;
    bool Lagging = false;
  };
  // The end of a wait that begins at Start and lasts Step, the wall clock
  // leading the monotonic one by Lead.
  TWaitEnd WaitEnd(ITimerClock::TDuration Start, ITimerClock::TDuration Step,
                   ITimerClock::TDuration Lead, bool Lagging = false) const;
  // The end of the wait that begins as the one ending at Dropped does, whose
  // tick is dropped.
  TWaitEnd WaitAfter(const TWaitEnd& Dropped, ITimerClock::TDuration Step,
                     ITimerClock::TDuration Lead) const;
  // The end of the first wait, from the one ending at End on, whose tick is
  // not dropped; the waits after End last Next.
  ITimerClock::TDuration FirstTickToHandOver(TWaitEnd End, ITimerClock::TDuration Next) const;
  void ApplyPriority(TThreadPriority Priority);

  TThrdTimer* const FOwner;
  IUiThread* const FUi;
  const std::function<void()> FDispatch;
  const std::unique_ptr<ITimerClock> FClock;
  // Entered and applied by the worker only.
  const std::unique_ptr<IThreadScheduler> FScheduler;
  mutable std::mutex FLock;
  std::condition_variable FWake;
  bool FTerminated = false;
  bool FPaused = false;
  bool FWaiting = false;
  bool FFinished = false;
  // A wait that the UI thread began as it finished a tick: its end, and the
  // interval read then.
  bool FBegun = false;
  TWaitEnd FBegunEnd;
  ITimerClock::TDuration FBegunStep{};
  TThreadPriority FApplied = tpNormal;
  // Who keeps the wait between ticks: the worker, or the UI thread, which
  // waits for the relay alarm or runs the tick that followed it.
  enum class TRelay { Off, Waiting, Ticking };
  bool FRelayWatched = false;
  TRelay FRelay = TRelay::Off;
  // An error of a tick that the UI thread ran in the worker's place, for
  // the worker to end with.
  std::exception_ptr FRelayError;
  std::exception_ptr FFatalException;
  std::thread FThread;
};
