#include "platform/os/InotifyFileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// What happens to a name in the folder: ln -sfn and timedatectl rename a new
// link over it, an editor or cp writes it, a package script may remove it and
// create it again, chmod or touch change its attributes.
constexpr std::uint32_t NameEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB;

// The folder of a path, and the name in it.
std::pair<std::filesystem::path, std::string> Split(const std::filesystem::path& File) {
  return {File.has_parent_path() ? File.parent_path() : ".", File.filename().string()};
}

}  // namespace

InotifyFileWatch::InotifyFileWatch(IPlatform& Platform, const std::string& Path,
                                   std::function<void()> Changed)
    : FPlatform(Platform), FPath(Path), FChanged(std::move(Changed)) {
  const auto [Folder, Name] = Split(FPath);
  FHandle = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (FHandle < 0) return;
  const int Watch =
      Name.empty() ? -1 : inotify_add_watch(FHandle, Folder.c_str(), NameEvents | IN_ONLYDIR);
  if (Watch < 0 || !FPlatform.WatchHandle(FHandle, [this] { EventsWaiting(); })) {
    close(FHandle);
    FHandle = -1;
    return;
  }
  FNames.push_back({Watch, Name});
  Follow();
}

InotifyFileWatch::~InotifyFileWatch() {
  if (FHandle < 0) return;
  FPlatform.UnwatchHandle(FHandle);
  close(FHandle);
}

void InotifyFileWatch::Follow() {
  std::vector<TName> Names{FNames.front()};
  std::filesystem::path At(FPath);
  std::error_code Error;
  while (Names.size() < MaxNames) {
    const std::filesystem::path Target = std::filesystem::read_symlink(At, Error);
    if (Error) break;
    // A relative link is read from the link's own folder, as the kernel
    // finds it: a ".." leaves the folder a folder link leads to.
    const std::filesystem::path Here = std::filesystem::canonical(Split(At).first, Error);
    if (Error) break;
    At = (Here / Target).lexically_normal();
    const auto [Folder, Name] = Split(At);
    if (Name.empty()) break;
    // A folder already watched gives its own watch again.
    const int Watch = inotify_add_watch(FHandle, Folder.c_str(), NameEvents | IN_ONLYDIR);
    if (Watch < 0) break;
    Names.push_back({Watch, Name});
  }
  for (const TName& Old : FNames) {
    const bool Kept = std::any_of(Names.begin(), Names.end(),
                                  [&Old](const TName& New) { return New.Folder == Old.Folder; });
    if (!Kept) inotify_rm_watch(FHandle, Old.Folder);
  }
  FNames = std::move(Names);
}

bool InotifyFileWatch::Concerns(int Folder, const char* Name) const {
  return std::any_of(FNames.begin(), FNames.end(), [&](const TName& Watched) {
    return Watched.Folder == Folder && Watched.Name == Name;
  });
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
      if ((Event->mask & IN_Q_OVERFLOW) || (Event->len > 0 && Concerns(Event->wd, Event->name)))
        Concerned = true;
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
  if (!Concerned) return;
  // A link turned elsewhere, or a file that became a link, is followed
  // before the callback looks at it, so that no later change is missed.
  Follow();
  FChanged();
}
