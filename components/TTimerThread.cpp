#include "components/TTimerThread.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "components/TThrdTimer.h"
#include "forms/TApplication.h"

// The waits below use a pthread condition bound to CLOCK_MONOTONIC rather than
// std::condition_variable: its timed waits read the clock in one call and hand
// the deadline to the kernel in another (pthread_cond_clockwait), and tools that
// shift the clocks a program sees, such as libfaketime in our end-to-end tests,
// intercept only the first, so a wait of 250 ms can turn into years.
namespace {

timespec MonotonicNow() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return T;
}

timespec AddMilliseconds(timespec T, unsigned Ms) {
  T.tv_sec += Ms / 1000;
  T.tv_nsec += static_cast<long>(Ms % 1000) * 1000000L;
  if (T.tv_nsec >= 1000000000L) {
    T.tv_sec += 1;
    T.tv_nsec -= 1000000000L;
  }
  return T;
}

// Nice value offsets from the thread's starting nice value, tpIdle to
// tpTimeCritical; tpIdle prefers the idle scheduling class. Raising a priority
// needs a privilege that a desktop program rarely has; without it the worker
// keeps its nice value.
constexpr int NiceOffset[] = {19, 10, 5, 0, -5, -10, -20};

}  // namespace

TTimerThread::TTimerThread(TThrdTimer* Owner)
    : FOwner(Owner), FDispatch([Owner] { Owner->DispatchTick(); }) {
  pthread_condattr_t Attr;
  pthread_condattr_init(&Attr);
  pthread_condattr_setclock(&Attr, CLOCK_MONOTONIC);
  pthread_cond_init(&FWake, &Attr);
  pthread_condattr_destroy(&Attr);
  FThread = std::thread([this] { Run(); });
}

TTimerThread::~TTimerThread() {
  std::unique_lock<std::mutex> Lock(FLock);
  FTerminated = true;
  Signal();
  // A hand-off queued now would wait for the UI thread, which is busy here:
  // drop it. The worker may queue one just after a drop, so drop again until
  // it has left its loop.
  while (!FFinished) {
    Lock.unlock();
    if (Application) Application->CancelHandOffs(FOwner);
    Lock.lock();
    if (FFinished) break;
    const timespec Retry = AddMilliseconds(MonotonicNow(), 5);
    pthread_cond_timedwait(&FWake, Lock.mutex()->native_handle(), &Retry);
  }
  Lock.unlock();
  FThread.join();
  pthread_cond_destroy(&FWake);
}

void TTimerThread::Pause() {
  std::lock_guard<std::mutex> Lock(FLock);
  FPaused = true;
}

void TTimerThread::Resume() {
  std::lock_guard<std::mutex> Lock(FLock);
  FPaused = false;
  Signal();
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
  return FThreadId;
}

void TTimerThread::Signal() {
  pthread_cond_broadcast(&FWake);
}

void TTimerThread::Run() {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FThreadId = gettid();
    FBaseNice = getpriority(PRIO_PROCESS, 0);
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
  Signal();
}

void TTimerThread::Execute() {
  // Ticks reach the UI thread only through the application's hand-off.
  if (!Application) return;
  for (;;) {
    if (!WaitForTick()) return;
    // Blocks until the UI thread has run the tick, so ticks never overlap
    // and never pile up; false when destruction dropped it.
    Application->Synchronize(FOwner, FDispatch);
    std::lock_guard<std::mutex> Lock(FLock);
    if (FTerminated) return;
  }
}

bool TTimerThread::WaitForTick() {
  std::unique_lock<std::mutex> Lock(FLock);
  if (!WaitWhilePaused(Lock)) return false;
  // The priority is looked at once per wait, and applied when it changed.
  const TThreadPriority Priority = FOwner->Priority();
  if (Priority != FApplied) ApplyPriority(Priority);
  // The wait runs in real time from here; a pause does not stop it.
  const timespec Deadline = AddMilliseconds(MonotonicNow(), FOwner->Interval());
  FWaiting = true;
  while (!FTerminated) {
    if (pthread_cond_timedwait(&FWake, Lock.mutex()->native_handle(), &Deadline) == ETIMEDOUT)
      break;
  }
  FWaiting = false;
  return WaitWhilePaused(Lock);
}

bool TTimerThread::WaitWhilePaused(std::unique_lock<std::mutex>& Lock) {
  while (FPaused && !FTerminated) pthread_cond_wait(&FWake, Lock.mutex()->native_handle());
  return !FTerminated;
}

void TTimerThread::ApplyPriority(TThreadPriority Priority) {
  FApplied = Priority;
  sched_param Param{};
  // The idle class where the kernel grants it, else the weakest nice value.
  if (Priority == tpIdle && pthread_setschedparam(pthread_self(), SCHED_IDLE, &Param) == 0) return;
  pthread_setschedparam(pthread_self(), SCHED_OTHER, &Param);
  const int Nice = std::clamp(FBaseNice + NiceOffset[Priority], -20, 19);
  setpriority(PRIO_PROCESS, static_cast<id_t>(FThreadId), Nice);
}
