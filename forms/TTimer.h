/*
 * Declares a component that holds at most one platform timer at a time.
 */
#pragma once

#include "forms/TComponent.h"

// A timer of the UI thread's event loop.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned V);

  // Assigning this starts nothing by itself: UpdateTimer looks at it when Enabled or Interval
  // changes.
  TNotifyEvent OnTimer;

 private:
  void UpdateTimer();

  bool FEnabled = true;
  unsigned FInterval = 1000;
  // 0 while no platform timer is held.
  int FId = 0;
};
