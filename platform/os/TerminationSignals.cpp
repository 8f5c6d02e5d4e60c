#include "platform/os/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <system_error>

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP, SIGINT};
// The pipe's writing end, for the handler; one watch per program.
volatile sig_atomic_t WriteEnd = -1;
struct sigaction Former[std::size(Signals)];
bool Caught[std::size(Signals)];

void Noted(int) {
  const int Saved = errno;
  const char Byte = 1;
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t N = write(WriteEnd, &Byte, 1);
  errno = Saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  int Ends[2];
  if (pipe2(Ends, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe2");
  FRead = Ends[0];
  WriteEnd = Ends[1];
  struct sigaction Action {};
  Action.sa_handler = Noted;
  sigemptyset(&Action.sa_mask);
  // The event loop's wait is simply woken by the pipe; calls that a signal
  // interrupts elsewhere go on.
  Action.sa_flags = SA_RESTART;
  for (size_t I = 0; I < std::size(Signals); ++I) {
    sigaction(Signals[I], nullptr, &Former[I]);
    Caught[I] = Former[I].sa_handler != SIG_IGN;
    if (Caught[I]) sigaction(Signals[I], &Action, nullptr);
  }
}

TerminationSignals::~TerminationSignals() {
  for (size_t I = 0; I < std::size(Signals); ++I)
    if (Caught[I]) sigaction(Signals[I], &Former[I], nullptr);
  close(WriteEnd);
  WriteEnd = -1;
  close(FRead);
}

bool TerminationSignals::Take() {
  char Bytes[16];
  bool Any = false;
  ssize_t N;
  while ((N = read(FRead, Bytes, sizeof Bytes)) > 0 || (N < 0 && errno == EINTR)) Any |= N > 0;
  return Any;
}
