#include "platform/os/InotifyFileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// What happens to a name in the folder: ln -sfn and timedatectl rename a new
// link over it, an editor or cp writes it, a package script may remove it and
// create it again, chmod or touch change its attributes.
constexpr std::uint32_t NameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB;

}  // namespace

InotifyFileWatch::InotifyFileWatch(IPlatform& Platform, const std::string& Path,
                                   std::function<void()> Changed)
    : FPlatform(Platform), FChanged(std::move(Changed)) {
  const std::filesystem::path File(Path);
  const std::filesystem::path Folder = File.has_parent_path() ? File.parent_path() : ".";
  FName = File.filename().string();
  FHandle = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (FHandle < 0) return;
  if (FName.empty() || inotify_add_watch(FHandle, Folder.c_str(), NameEvents | IN_ONLYDIR) < 0 ||
      !FPlatform.WatchHandle(FHandle, [this] { EventsWaiting(); })) {
    close(FHandle);
    FHandle = -1;
  }
}

InotifyFileWatch::~InotifyFileWatch() {
  if (FHandle < 0) return;
  FPlatform.UnwatchHandle(FHandle);
  close(FHandle);
}

void InotifyFileWatch::EventsWaiting() {
  // The kernel never splits an event across reads, and a buffer of this size
  // holds at least one with the longest name.
  alignas(inotify_event) char Buffer[4096];
  bool Concerned = false;
  for (;;) {
    const ssize_t Count = read(FHandle, Buffer, sizeof Buffer);
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0) break;
    for (ssize_t At = 0; At < Count;) {
      const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
      // When the queue overflowed, the events that were lost may have been
      // the file's.
      if ((Event->mask & IN_Q_OVERFLOW) ||
          (Event->len > 0 && std::strcmp(Event->name, FName.c_str()) == 0))
        Concerned = true;
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
  if (Concerned) FChanged();
}
