#include "platform/os/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

InstanceLock::~InstanceLock() {
  if (FHandle >= 0) close(FHandle);
}

std::string InstanceLock::PathFor(const std::string& RuntimeFolder,
                                  const std::string& WaylandDisplay) {
  if (RuntimeFolder.empty() || RuntimeFolder.front() != '/') return {};
  // libwayland's own default where the variable is empty.
  std::string Name = WaylandDisplay.empty() ? "wayland-0" : WaylandDisplay;
  // A socket given by its path names its file by the whole path, so that two
  // compositors' sockets of the same name in different folders stay apart.
  for (char& C : Name)
    if (C == '/') C = '_';
  std::string Folder = RuntimeFolder;
  while (Folder.size() > 1 && Folder.back() == '/') Folder.pop_back();
  return Folder + "/zorbula-" + Name + ".lock";
}

InstanceLock::TResult InstanceLock::Take(const std::string& Path) {
  if (FHandle >= 0) return TResult::Taken;
  if (Path.empty()) return TResult::Unavailable;
  // Not passed on to what the clock starts (a browser for the help), which
  // would otherwise hold it after the clock ended; never through a link
  // someone else put there.
  const int Handle = open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (Handle < 0) return TResult::Unavailable;
  struct stat Info {};
  if (fstat(Handle, &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_uid != geteuid()) {
    close(Handle);
    return TResult::Unavailable;
  }
  int Result;
  do {
    Result = flock(Handle, LOCK_EX | LOCK_NB);
  } while (Result != 0 && errno == EINTR);
  if (Result != 0) {
    const bool Busy = errno == EWOULDBLOCK;
    close(Handle);
    return Busy ? TResult::Held : TResult::Unavailable;
  }
  FHandle = Handle;
  return TResult::Taken;
}
