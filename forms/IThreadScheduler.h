#pragma once

#include <sys/types.h>

// Scheduling priorities of a worker thread, lowest first.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The operating system's side of a worker thread's scheduling: who the
// thread is and how urgently it runs.
class IThreadScheduler {
 public:
  virtual ~IThreadScheduler() = default;
  // In the worker, first of all: takes note of the calling thread and of the
  // priority it started with, which the priorities are counted from.
  virtual void Enter() = 0;
  // The kernel's id of the thread; 0 before Enter.
  virtual pid_t ThreadId() const = 0;
  // In the worker: runs it at Priority, as far as the system grants it.
  virtual void Apply(TThreadPriority Priority) = 0;
};
