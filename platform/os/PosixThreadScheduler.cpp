#include "platform/os/PosixThreadScheduler.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Nice value offsets from the thread's starting nice value, tpIdle to
// tpTimeCritical; tpIdle prefers the idle scheduling class. Raising a priority
// needs a privilege that a desktop program rarely has; without it the worker
// keeps its nice value.
constexpr int NiceOffset[] = {19, 10, 5, 0, -5, -10, -20};

}  // namespace

void PosixThreadScheduler::Enter() {
  FThreadId = gettid();
  FBaseNice = getpriority(PRIO_PROCESS, 0);
}

void PosixThreadScheduler::Apply(TThreadPriority Priority) {
  sched_param Param{};
  // The idle class where the kernel grants it, else the weakest nice value.
  if (Priority == tpIdle && pthread_setschedparam(pthread_self(), SCHED_IDLE, &Param) == 0) return;
  pthread_setschedparam(pthread_self(), SCHED_OTHER, &Param);
  const int Nice = std::clamp(FBaseNice + NiceOffset[Priority], -20, 19);
  setpriority(PRIO_PROCESS, static_cast<id_t>(FThreadId), Nice);
}
