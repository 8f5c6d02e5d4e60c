#include "platform/os/FileDescriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Above this many, the room is not worth counting.
constexpr rlim_t Plenty = 4096;

// How many descriptors below Limit are free: the limit less those open
// below it, as the process's descriptor folder lists them. Asking each
// number in turn would cost a millisecond at the usual limit of 1024.
rlim_t FreeBelow(rlim_t Limit) {
  rlim_t Open = 0;
  if (DIR* Folder = opendir("/proc/self/fd")) {
    const int Own = dirfd(Folder);
    while (const dirent* Entry = readdir(Folder)) {
      char* End = nullptr;
      const unsigned long Fd = std::strtoul(Entry->d_name, &End, 10);
      if (End != Entry->d_name && *End == 0 && static_cast<int>(Fd) != Own && Fd < Limit) ++Open;
    }
    closedir(Folder);
    return Limit - Open;
  }
  // Not even one free for the listing; or no /proc, and then each number.
  if (errno == EMFILE || errno == ENFILE) return 0;
  for (rlim_t Fd = 0; Fd < Limit; ++Fd)
    if (fcntl(static_cast<int>(Fd), F_GETFD) != -1) ++Open;
  return Limit - Open;
}

}  // namespace

void FileDescriptors::Reserve(int Needed) {
  rlimit Limit{};
  if (getrlimit(RLIMIT_NOFILE, &Limit) != 0 || Limit.rlim_cur == RLIM_INFINITY ||
      Limit.rlim_cur >= Plenty)
    return;
  const rlim_t Wanted = static_cast<rlim_t>(Needed);
  rlim_t Free = FreeBelow(Limit.rlim_cur);
  if (Free >= Wanted) return;
  // Only as far as needed: the programs the clock starts inherit the limit,
  // and some of them still wait on descriptors with select(), which cannot
  // take numbers above 1023.
  const rlim_t Raised = Limit.rlim_cur + (Wanted - Free);
  if (Limit.rlim_max == RLIM_INFINITY || Raised <= Limit.rlim_max) {
    rlimit New = Limit;
    New.rlim_cur = Raised;
    if (setrlimit(RLIMIT_NOFILE, &New) == 0) return;
  }
  const rlim_t Most = Limit.rlim_max == RLIM_INFINITY ? Raised : Limit.rlim_max;
  throw std::runtime_error("too few file descriptors: the limit of " + std::to_string(Most) +
                           " leaves " + std::to_string(Free + (Most - Limit.rlim_cur)) + " free, " +
                           std::to_string(Needed) + " are needed");
}
