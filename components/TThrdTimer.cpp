/*
 * Holds the settings a worker thread reads while it waits. A changed interval, priority or enabled
 * state is stored first, then UpdateWorker pauses and perhaps resumes the worker, which interrupts
 * its sleep so that it looks at them again. Ticks come back through DispatchTick.
 */
#include "components/TThrdTimer.h"

TThrdTimer::TThrdTimer(TComponent* AOwner, IUiThread* Ui, std::unique_ptr<ITimerClock> Clock,
                       std::unique_ptr<IThreadScheduler> Scheduler)
    : TComponent(AOwner) {
  // Last, so that the worker finds every field in place when it starts.
  if (Clock)
    FWorker = std::make_unique<TTimerThread>(this, Ui, std::move(Clock), std::move(Scheduler));
}

TThrdTimer::TThrdTimer(TComponent* AOwner, const TTimerServices& Services)
    : TThrdTimer(AOwner, Services.Ui, Services.NewClock ? Services.NewClock() : nullptr,
                 Services.NewScheduler ? Services.NewScheduler() : nullptr) {}

TThrdTimer::~TThrdTimer() {
  FEnabled = false;
  UpdateWorker();
  // Joins the thread while FPriority and FIdleSecond still exist: declared after FWorker, they
  // would otherwise be destroyed before it.
  FWorker.reset();
}

void TThrdTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateWorker();
}

void TThrdTimer::SetInterval(Word Value) {
  if (Value == Interval()) return;
  FInterval.store(Value, std::memory_order_relaxed);
  UpdateWorker();
}

void TThrdTimer::SetPriority(TThreadPriority Value) {
  if (Value == Priority()) return;
  FPriority.store(Value, std::memory_order_relaxed);
  UpdateWorker();
}

void TThrdTimer::UpdateWorker() {
  if (!FWorker) return;
  if (!FWorker->Paused()) FWorker->Pause();
  // A zero interval leaves the worker paused.
  if (Interval() != 0 && FEnabled && FWorker->Paused()) FWorker->Resume();
}

void TThrdTimer::DispatchTick() {
  if (OnTimer) OnTimer(this);
}
