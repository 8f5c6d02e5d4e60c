#include "platform/os/PosixTextFileStorage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// A settings file is a few hundred bytes; anything past this is not one, and
// reading it whole would only eat memory.
constexpr std::size_t MaxFileSize = 4 * 1024 * 1024;

// Temporary files are named after the file they replace, followed by this and
// mkstemp's six characters.
constexpr std::string_view TempInfix = ".tmp-";
constexpr std::size_t TempRandomLength = 6;

// A temporary file this much older or younger than now belongs to no write
// still under way: a write takes milliseconds.
constexpr std::time_t StaleTempSeconds = 60;

class TFd {
 public:
  explicit TFd(int Fd = -1) : FFd(Fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (FFd >= 0) close(FFd);
  }
  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  void Reset(int Fd) {
    if (FFd >= 0) close(FFd);
    FFd = Fd;
  }
  int Release() { return std::exchange(FFd, -1); }

 private:
  int FFd;
};

struct TFree {
  void operator()(char* P) const { std::free(P); }
};

struct TDirCloser {
  void operator()(DIR* D) const { closedir(D); }
};

enum class TOpenResult { Opened, Missing, Refused };

// Opens the file only if it is a regular file (or a link to one): a FIFO
// would block and a device could be endless or react to being opened.
TOpenResult OpenRegular(const std::string& Name, int Flags, TFd& File, struct stat& Info) {
  if (stat(Name.c_str(), &Info) != 0) {
    return errno == ENOENT ? TOpenResult::Missing : TOpenResult::Refused;
  }
  if (!S_ISREG(Info.st_mode)) return TOpenResult::Refused;
  const int Fd = open(Name.c_str(), Flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Fd < 0) return errno == ENOENT ? TOpenResult::Missing : TOpenResult::Refused;
  File.Reset(Fd);
  // The name may have been replaced since the stat.
  if (fstat(Fd, &Info) != 0 || !S_ISREG(Info.st_mode)) return TOpenResult::Refused;
  return TOpenResult::Opened;
}

std::optional<std::string> ReadAll(int Fd) {
  std::string Text;
  char Buffer[65536];
  for (;;) {
    const ssize_t Count = read(Fd, Buffer, sizeof Buffer);
    if (Count == 0) return Text;
    if (Count < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    Text.append(Buffer, static_cast<std::size_t>(Count));
    if (Text.size() > MaxFileSize) return std::nullopt;
  }
}

// The file a write replaces: through a symlink, its target, so that the link
// stays. A link that leads nowhere is refused rather than followed blindly.
std::optional<std::string> WriteTarget(const std::string& Name) {
  struct stat Info;
  if (lstat(Name.c_str(), &Info) != 0) {
    return errno == ENOENT ? std::optional(Name) : std::nullopt;
  }
  if (!S_ISLNK(Info.st_mode)) return Name;
  const std::unique_ptr<char, TFree> Resolved(realpath(Name.c_str(), nullptr));
  if (!Resolved) return std::nullopt;
  return std::string(Resolved.get());
}

bool WriteAt(int Fd, std::string_view Text) {
  off_t Offset = 0;
  while (!Text.empty()) {
    const ssize_t Count = pwrite(Fd, Text.data(), Text.size(), Offset);
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0) return false;
    Text.remove_prefix(static_cast<std::size_t>(Count));
    Offset += Count;
  }
  return true;
}

enum class TReplaceResult { Done, Failed, NotHere };

// Writes a temporary file beside the original and renames it over the
// original, so that a crash or a full disk never leaves half a settings file.
// NotHere means the folder takes no new file, or the new file could not get
// the original's owner: then only writing into the original itself can work.
TReplaceResult ReplaceByRename(const std::string& Target, std::string_view Text,
                               const struct stat* Original) {
  std::string Temp = Target + std::string(TempInfix) + std::string(TempRandomLength, 'X');
  const int Fd = mkstemp(Temp.data());
  if (Fd < 0) {
    return errno == EACCES || errno == EPERM ? TReplaceResult::NotHere : TReplaceResult::Failed;
  }
  TFd File(Fd);
  struct stat Created;
  bool Ok = fstat(Fd, &Created) == 0;
  if (Ok && Original &&
      (Created.st_uid != Original->st_uid || Created.st_gid != Original->st_gid) &&
      fchown(Fd, Original->st_uid, Original->st_gid) != 0) {
    unlink(Temp.c_str());
    return TReplaceResult::NotHere;
  }
  // mkstemp creates the file private to its owner; keep the original's mode.
  Ok = Ok && fchmod(Fd, Original ? Original->st_mode & 07777 : 0644) == 0;
  Ok = Ok && WriteAt(Fd, Text);
  Ok = Ok && fsync(Fd) == 0;
  Ok = close(File.Release()) == 0 && Ok;
  Ok = Ok && std::rename(Temp.c_str(), Target.c_str()) == 0;
  if (Ok) return TReplaceResult::Done;
  unlink(Temp.c_str());
  return TReplaceResult::Failed;
}

// Overwrites the open file itself. If that fails part-way, the old text goes
// back, so that the file is left as it was.
bool WriteInPlace(int Fd, std::string_view Old, std::string_view New) {
  if (WriteAt(Fd, New) && ftruncate(Fd, static_cast<off_t>(New.size())) == 0 && fsync(Fd) == 0) {
    return true;
  }
  if (WriteAt(Fd, Old) && ftruncate(Fd, static_cast<off_t>(Old.size())) == 0) fsync(Fd);
  return false;
}

bool IsTempName(std::string_view Name, std::string_view Prefix) {
  if (Name.size() != Prefix.size() + TempRandomLength || !Name.starts_with(Prefix)) return false;
  return std::ranges::all_of(Name.substr(Prefix.size()), [](char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
  });
}

}  // namespace

// What a read sees: a file that is missing, special, too big or unreadable
// reads as empty.
std::string PosixTextFileStorage::Read(const std::string& FileName) const {
  TFd File;
  struct stat Info;
  if (OpenRegular(FileName, O_RDONLY, File, Info) != TOpenResult::Opened) return {};
  return ReadAll(File.Get()).value_or("");
}

bool PosixTextFileStorage::Replace(const std::string& FileName,
                                   const std::function<void(std::string& Text)>& Change) {
  const auto Target = WriteTarget(FileName);
  if (!Target) return false;
  // Opening for writing asks the system whether the user may write this very
  // file; the rename alone would only ask the folder.
  TFd File;
  struct stat Info;
  std::string Old;
  switch (OpenRegular(*Target, O_RDWR, File, Info)) {
    case TOpenResult::Refused:
      return false;
    case TOpenResult::Missing:
      break;
    case TOpenResult::Opened:
      // A file that cannot be read whole is never replaced by what little
      // was seen of it.
      if (auto Loaded = ReadAll(File.Get())) {
        Old = std::move(*Loaded);
      } else {
        return false;
      }
      break;
  }
  std::string New = Old;
  Change(New);
  // The file was opened for writing, so the user may write it: a change
  // that changes no byte is done without touching the disk.
  if (File.Valid() && New == Old) return true;
  switch (ReplaceByRename(*Target, New, File.Valid() ? &Info : nullptr)) {
    case TReplaceResult::Done:
      return true;
    case TReplaceResult::Failed:
      return false;
    case TReplaceResult::NotHere:
      return File.Valid() && WriteInPlace(File.Get(), Old, New);
  }
  return false;
}

void PosixTextFileStorage::RemoveStaleTemporaries(const std::string& FileName) {
  const auto Target = WriteTarget(FileName);
  if (!Target) return;
  const auto Slash = Target->rfind('/');
  const std::string Folder = Slash == std::string::npos ? "." : Target->substr(0, Slash + 1);
  const std::string Prefix = Target->substr(Slash + 1) + std::string(TempInfix);
  const std::unique_ptr<DIR, TDirCloser> Dir(opendir(Folder.c_str()));
  if (!Dir) return;
  const std::time_t Now = std::time(nullptr);
  while (const dirent* Entry = readdir(Dir.get())) {
    if (!IsTempName(Entry->d_name, Prefix)) continue;
    struct stat Info;
    if (fstatat(dirfd(Dir.get()), Entry->d_name, &Info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const std::time_t Age = Now - Info.st_mtim.tv_sec;
    if (S_ISREG(Info.st_mode) && (Age >= StaleTempSeconds || Age <= -StaleTempSeconds)) {
      unlinkat(dirfd(Dir.get()), Entry->d_name, 0);
    }
  }
}
