#include "forms/TIniFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "forms/SysUtils.h"

namespace {

// Callers' read buffers hold 2048 characters including the terminator.
constexpr std::size_t MaxValueLength = 2047;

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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Blanks around keys, values and section names; ^Z is the end-of-file mark
// that old DOS editors leave behind.
constexpr std::string_view Blanks = " \t\v\f\x1A";

std::string_view Trim(std::string_view S) {
  const auto First = S.find_first_not_of(Blanks);
  if (First == std::string_view::npos) return {};
  return S.substr(First, S.find_last_not_of(Blanks) - First + 1);
}

std::size_t ContentStart(std::string_view Text) {
  return Text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0;
}

// One line of the file: its text, and where the next line starts. LF, CR LF
// and a lone CR each end a line, wherever they stand.
struct TLine {
  std::string_view Text;
  std::size_t Next = 0;
};

TLine LineAt(std::string_view Text, std::size_t Pos) {
  const auto End = std::min(Text.find_first_of("\r\n", Pos), Text.size());
  std::size_t Next = End;
  if (Next < Text.size()) Next += Text.compare(Next, 2, "\r\n") == 0 ? 2 : 1;
  return {Text.substr(Pos, End - Pos), Next};
}

// New lines get the line end that the file's first line has.
std::string_view LineEndOf(std::string_view Text) {
  const auto End = Text.find_first_of("\r\n");
  if (End == Text.npos || Text[End] == '\n') return "\n";
  return Text.compare(End, 2, "\r\n") == 0 ? "\r\n" : "\r";
}

// A line whose first non-blank character is "[" and that holds a "]" is a
// section header, whatever follows the last "]" (a comment, say).
std::optional<std::string_view> SectionName(std::string_view Line) {
  const auto Open = Line.find_first_not_of(Blanks);
  if (Open == Line.npos || Line[Open] != '[') return std::nullopt;
  const auto Close = Line.rfind(']');
  if (Close == Line.npos || Close < Open) return std::nullopt;
  return Trim(Line.substr(Open + 1, Close - Open - 1));
}

// Where a key stands in the file text, or where a new one would go.
struct TKeySpot {
  bool SectionFound = false;
  bool KeyFound = false;
  std::string_view Key;    // as written in the file, blanks removed
  std::string_view Value;  // blanks removed
  std::size_t LineBegin = 0;
  std::size_t LineEnd = 0;   // end of the key line, before its line end
  std::size_t InsertAt = 0;  // just past the section's last key line, or its header
  bool BareKeyFound = false;
};

// Only the first section of a given name counts, so that reads and writes
// always agree on which line holds a key.
//
// A line that names the key but has no "=" holds no value: reads of the key
// yield the caller's default. The line is left as it is, and a write puts the
// key's line right after it, where whoever wrote it meant the key to be.
TKeySpot FindKey(std::string_view Text, std::string_view Section, std::string_view Ident) {
  TKeySpot Spot;
  bool InSection = false;
  for (std::size_t Pos = ContentStart(Text); Pos < Text.size();) {
    const TLine Line = LineAt(Text, Pos);
    if (const auto Name = SectionName(Line.Text)) {
      if (Spot.SectionFound) break;
      InSection = SameText(*Name, Section);
      if (InSection) {
        Spot.SectionFound = true;
        Spot.InsertAt = Line.Next;
      }
    } else if (InSection) {
      const auto Trimmed = Trim(Line.Text);
      const auto Equals = Trimmed.find('=');
      if (Equals == Trimmed.npos) {
        if (!Spot.BareKeyFound && SameText(Trimmed, Ident)) {
          Spot.BareKeyFound = true;
          Spot.InsertAt = Line.Next;
        }
      } else {
        if (!Spot.BareKeyFound) Spot.InsertAt = Line.Next;
        const auto Key = Trim(Trimmed.substr(0, Equals));
        if (!Spot.KeyFound && SameText(Key, Ident)) {
          Spot.KeyFound = true;
          Spot.Key = Key;
          Spot.Value = Trim(Trimmed.substr(Equals + 1));
          Spot.LineBegin = Pos;
          Spot.LineEnd = Pos + Line.Text.size();
        }
      }
    }
    Pos = Line.Next;
  }
  return Spot;
}

// Sets the key in the text, changing no other line.
void SetKey(std::string& Text, std::string_view Section, std::string_view Ident,
            std::string_view Value) {
  const TKeySpot Spot = FindKey(Text, Section, Ident);
  if (Spot.KeyFound) {
    const std::string Line = std::string(Spot.Key) + "=" + std::string(Value);
    Text.replace(Spot.LineBegin, Spot.LineEnd - Spot.LineBegin, Line);
    return;
  }
  const std::string Eol(LineEndOf(Text));
  std::string Lines = std::string(Ident) + "=" + std::string(Value) + Eol;
  std::size_t At = Spot.InsertAt;
  if (!Spot.SectionFound) {
    At = Text.size();
    Lines = "[" + std::string(Section) + "]" + Eol + Lines;
  }
  if (At > ContentStart(Text) && Text[At - 1] != '\n' && Text[At - 1] != '\r') Lines = Eol + Lines;
  // Our reads take a lone CR for a line end, but Windows' profile functions,
  // awk and grep do not: a line put after one would join the line it ends.
  // That line gets the file's own line end first; an LF right after a CR
  // would join it to the CR before, so there the line ends in CR LF.
  if (Eol != "\r" && At > ContentStart(Text) && Text[At - 1] == '\r') {
    if (Eol == "\n" && (At < 2 || Text[At - 2] != '\r'))
      Text[At - 1] = '\n';
    else
      Text.insert(At++, 1, '\n');
  }
  // A lone CR right before an LF would join it into one line end and swallow
  // the line that the LF ends.
  if (Lines.back() == '\r' && At < Text.size() && Text[At] == '\n') Lines += '\n';
  Text.insert(At, Lines);
}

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

// What a read sees: a file that is missing, special, too big or unreadable
// reads as empty, so every key yields its default.
std::string LoadForReading(const std::string& Name) {
  TFd File;
  struct stat Info;
  if (OpenRegular(Name, O_RDONLY, File, Info) != TOpenResult::Opened) return {};
  return ReadAll(File.Get()).value_or("");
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

bool WriteKey(const std::string& Name, std::string_view Section, std::string_view Ident,
              std::string_view Value) {
  const auto Target = WriteTarget(Name);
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
  SetKey(New, Section, Ident, Value);
  // The file was opened for writing, so the user may write it: a write that
  // changes no byte is done without touching the disk.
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

// Decimal with an optional sign, or hexadecimal after "$" or "0x". Hexadecimal
// takes all 32 bits as they are, so "$FFFFFFFF" is -1, and a "-" before it
// negates that.
std::optional<int> ParseInteger(std::string_view Text) {
  const bool Negative = Text.starts_with('-');
  std::string_view S = Text;
  if (Negative || S.starts_with('+')) S.remove_prefix(1);
  if (S.starts_with('$')) {
    S.remove_prefix(1);
  } else if (S.size() > 2 && (S.starts_with("0x") || S.starts_with("0X"))) {
    S.remove_prefix(2);
  } else {
    // A "+" goes; a second sign makes no number.
    if (S.starts_with('-')) return std::nullopt;
    return DecimalInteger(Negative ? Text : S);
  }
  std::uint32_t Magnitude = 0;
  const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Magnitude, 16);
  if (Error != std::errc() || End != S.data() + S.size()) return std::nullopt;
  return static_cast<int>(Negative ? 0u - Magnitude : Magnitude);
}

bool IsTempName(std::string_view Name, std::string_view Prefix) {
  if (Name.size() != Prefix.size() + TempRandomLength || !Name.starts_with(Prefix)) return false;
  return std::ranges::all_of(Name.substr(Prefix.size()), [](char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
  });
}

}  // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
  const std::string Text = LoadForReading(FFileName);
  const TKeySpot Spot = FindKey(Text, Section, Ident);
  return std::string(Spot.KeyFound ? Spot.Value.substr(0, MaxValueLength) : Default);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
  return ParseInteger(ReadString(Section, Ident, "")).value_or(Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

bool TIniFile::ValueExists(std::string_view Section, std::string_view Ident) const {
  return FindKey(LoadForReading(FFileName), Section, Ident).KeyFound;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident,
                           std::string_view Value) {
  // A line break would end the value and turn the rest into lines of their
  // own, so only the text before the first one is stored.
  Value = Value.substr(0, Value.find_first_of("\r\n"));
  if (!WriteKey(FFileName, Section, Ident, Value)) {
    throw EIniFileException("Unable to write to " + FFileName);
  }
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::RemoveStaleTemporaries() {
  const auto Target = WriteTarget(FFileName);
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
