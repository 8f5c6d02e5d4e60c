#include "components/TMonotonicClock.h"

#include <poll.h>
#include <sys/eventfd.h>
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
TMonotonicClock::TMonotonicClock() : FInterrupts(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (FInterrupts < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

TMonotonicClock::~TMonotonicClock() {
  close(FInterrupts);
}

ITimerClock::TDuration TMonotonicClock::Now() {
  timespec T{};
  clock_gettime(CLOCK_MONOTONIC, &T);
  return std::chrono::seconds(T.tv_sec) + std::chrono::nanoseconds(T.tv_nsec);
}

void TMonotonicClock::Sleep(TDuration Duration) {
  // Whole milliseconds, rounded up: a timeout rounded down to 0 would
  // return at once, again and again, until the last fraction has passed.
  const auto Ms = std::chrono::ceil<std::chrono::milliseconds>(Duration).count();
  if (Ms <= 0) return;
  pollfd Fd{FInterrupts, POLLIN, 0};
  if (poll(&Fd, 1, static_cast<int>(std::min<decltype(Ms)>(Ms, 1 << 30))) > 0) {
    std::uint64_t Count;
    while (read(FInterrupts, &Count, sizeof Count) < 0 && errno == EINTR) {
    }
  }
}

void TMonotonicClock::Interrupt() {
  const std::uint64_t One = 1;
  while (write(FInterrupts, &One, sizeof One) < 0 && errno == EINTR) {
  }
}
