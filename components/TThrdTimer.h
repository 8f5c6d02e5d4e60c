#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "components/TTimerServices.h"
#include "components/TTimerThread.h"
#include "forms/ITimerClock.h"
#include "forms/TComponent.h"

// A timer that waits on a worker thread of its own and delivers each tick on
// the UI thread as OnTimer. The worker starts with the timer, so ticks come
// without any property being set.
//
// Every method runs on the UI thread. The timer is not to be destroyed from
// inside its own OnTimer: the worker waits for that very tick to finish.
class TThrdTimer : public TComponent {
 public:
  // The worker's waits are measured on Clock and its ticks handed to Ui;
  // given no clock, the timer never ticks.
  TThrdTimer(TComponent* AOwner, IUiThread* Ui, std::unique_ptr<ITimerClock> Clock,
             std::unique_ptr<IThreadScheduler> Scheduler = nullptr);
  // The same, with a clock and a scheduler made by the services.
  TThrdTimer(TComponent* AOwner, const TTimerServices& Services);
  ~TThrdTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  // Milliseconds between the end of one tick and the next; 0 stops the ticks.
  Word Interval() const { return FInterval.load(std::memory_order_relaxed); }
  void SetInterval(Word Value);
  TThreadPriority Priority() const { return FPriority.load(std::memory_order_relaxed); }
  void SetPriority(TThreadPriority Value);

  // Runs on the UI thread at every tick. An error it raises ends the worker
  // for good: no further tick comes, and nothing is reported.
  TNotifyEvent OnTimer;

  // Ticks that come while the system clock is still in Second (seconds since
  // the epoch, as SystemSecond gives them) would change nothing: the worker
  // drops them without waking the UI thread. A timer with an idle second
  // shows the system clock's seconds, so the worker also keeps its ticks in
  // step with them. -1, the start value, lets every tick through at the
  // interval's rhythm.
  std::int64_t IdleSecond() const { return FIdleSecond.load(std::memory_order_relaxed); }
  void SetIdleSecond(std::int64_t Second) { FIdleSecond.store(Second, std::memory_order_relaxed); }

  // The worker, for looking at its state; only a timer with a clock has one.
  const TTimerThread& Worker() const { return *FWorker; }

 protected:
  // Pauses the worker, then resumes it when ticking is wanted.
  void UpdateWorker();
  // The per-tick work, run on the UI thread.
  virtual void DispatchTick();

 private:
  friend class TTimerThread;

  bool FEnabled = true;
  // Read by the worker; written only by the UI thread.
  std::atomic<Word> FInterval{250};
  std::unique_ptr<TTimerThread> FWorker;
  std::atomic<TThreadPriority> FPriority{tpNormal};
  std::atomic<std::int64_t> FIdleSecond{-1};
};
