#pragma once

#include "forms/IThreadScheduler.h"

// Priorities as nice values of the thread, or the idle scheduling class.
class PosixThreadScheduler : public IThreadScheduler {
 public:
  void Enter() override;
  pid_t ThreadId() const override { return FThreadId; }
  void Apply(TThreadPriority Priority) override;

 private:
  pid_t FThreadId = 0;
  int FBaseNice = 0;
};
