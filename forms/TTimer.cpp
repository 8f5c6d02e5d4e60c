/*
 * Keeps one platform timer in step with the settings: a change stops the running timer and starts
 * another where one is wanted.
 */
#include "forms/TTimer.h"

#include "forms/TApplication.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  // With this cleared, UpdateTimer only stops the timer, whose callback holds a pointer to this
  // object.
  FEnabled = false;
  UpdateTimer();
}

void TTimer::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned V) {
  if (V == FInterval) return;
  FInterval = V;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (!Application || !Application->HasPlatform()) return;
  if (FId) Application->Platform().StopTimer(FId);
  FId = 0;
  if (FEnabled && FInterval > 0 && OnTimer)
    FId = Application->Platform().StartTimer(FInterval, [this] {
      if (OnTimer) Application->Guarded([this] { OnTimer(this); });
    });
}
