#include "components/TThrdTimer.h"

#include "components/TMonotonicClock.h"

TThrdTimer::TThrdTimer(TComponent* AOwner, std::unique_ptr<ITimerClock> Clock)
    : TComponent(AOwner) {
  if (!Clock) Clock = std::make_unique<TMonotonicClock>();
  // Last, so that the worker finds every field in place when it starts.
  FWorker = std::make_unique<TTimerThread>(this, std::move(Clock));
}

TThrdTimer::~TThrdTimer() {
  FEnabled = false;
  UpdateWorker();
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
  if (!FWorker->Paused()) FWorker->Pause();
  if (Interval() != 0 && FEnabled && FWorker->Paused()) FWorker->Resume();
}

void TThrdTimer::DispatchTick() {
  if (OnTimer) OnTimer(this);
}
