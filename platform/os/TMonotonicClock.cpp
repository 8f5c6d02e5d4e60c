#include "platform/os/TMonotonicClock.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <system_error>

// The sleep takes a relative timeout rather than a deadline. Libraries that
// fake the clocks a program sees, such as libfaketime in our end-to-end
// tests, translate an absolute deadline between faked and real time, and get
// it wrong in some set-ups: with the monotonic clock left real, a condition
// wait with a deadline 250 ms ahead came back at once, and the timer spun. A
// relative poll timeout is real time, stretched only by a faked clock rate.
// For the same reason the alarm is set as a time from now.
TMonotonicClock::TMonotonicClock() : FInterrupts(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (FInterrupts < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  FAlarm = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  FRelay = FAlarm < 0 ? -1 : timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (FRelay < 0) {
    const int Error = errno;
    if (FAlarm >= 0) close(FAlarm);
    close(FInterrupts);
    throw std::system_error(Error, std::generic_category(), "timerfd_create");
  }
}

TMonotonicClock::~TMonotonicClock() {
  close(FRelay);
  close(FAlarm);
  close(FInterrupts);
}

namespace {

ITimerClock::TDuration Read(clockid_t Clock) {
  timespec T{};
  clock_gettime(Clock, &T);
  return std::chrono::seconds(T.tv_sec) + std::chrono::nanoseconds(T.tv_nsec);
}

}  // namespace

ITimerClock::TDuration TMonotonicClock::Now() {
  return Read(CLOCK_MONOTONIC);
}

// The clock that gettimeofday reads too, and so the clock's own seconds.
ITimerClock::TDuration TMonotonicClock::Wall() {
  return Read(CLOCK_REALTIME);
}

void TMonotonicClock::Sleep(TDuration Duration) {
  // Whole milliseconds, rounded up: a timeout rounded down to 0 would
  // return at once, again and again, until the last fraction has passed.
  const auto Ms = std::chrono::ceil<std::chrono::milliseconds>(Duration).count();
  if (Ms <= 0) return;
  Wait(static_cast<int>(std::min<decltype(Ms)>(Ms, 1 << 30)));
}

void TMonotonicClock::WaitForAlarm() {
  Wait(-1);
}

void TMonotonicClock::Wait(int TimeoutMs) {
  pollfd Fds[] = {{FInterrupts, POLLIN, 0}, {FAlarm, POLLIN, 0}};
  if (poll(Fds, 2, TimeoutMs) <= 0) return;
  for (const pollfd& Fd : Fds) {
    if (!(Fd.revents & POLLIN)) continue;
    std::uint64_t Count;
    while (read(Fd.fd, &Count, sizeof Count) < 0 && errno == EINTR) {
    }
  }
}

namespace {

// Arms a timer descriptor for At, as a time from now. A zero time would
// disarm the timer rather than have it pass at once.
void Arm(int Timer, ITimerClock::TDuration Left) {
  Left = std::max(Left, ITimerClock::TDuration(1));
  itimerspec Alarm{};
  Alarm.it_value.tv_sec = static_cast<time_t>(Left.count() / 1000000000);
  Alarm.it_value.tv_nsec = static_cast<long>(Left.count() % 1000000000);
  timerfd_settime(Timer, 0, &Alarm, nullptr);
}

}  // namespace

void TMonotonicClock::WakeAt(TDuration At) {
  Arm(FAlarm, At - Now());
}

void TMonotonicClock::RelayAt(TDuration At) {
  Arm(FRelay, At - Now());
}

void TMonotonicClock::EndRelay() {
  // Disarming also drops an expiry not yet read.
  const itimerspec Off{};
  timerfd_settime(FRelay, 0, &Off, nullptr);
}

void TMonotonicClock::Interrupt() {
  const std::uint64_t One = 1;
  while (write(FInterrupts, &One, sizeof One) < 0 && errno == EINTR) {
  }
}
