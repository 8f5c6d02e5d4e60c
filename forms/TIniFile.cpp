#include "forms/TIniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Callers' read buffers hold 2048 characters including the terminator.
constexpr std::size_t MaxValueLength = 2047;

std::string_view Trim(std::string_view S) {
  const auto First = S.find_first_not_of(" \t");
  if (First == std::string_view::npos) return {};
  return S.substr(First, S.find_last_not_of(" \t") - First + 1);
}

char AsciiLower(char C) {
  return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

bool SameText(std::string_view A, std::string_view B) {
  return std::ranges::equal(A, B, [](char X, char Y) { return AsciiLower(X) == AsciiLower(Y); });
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
};

// Only the first section of a given name counts, so that reads and writes
// always agree on which line holds a key.
TKeySpot FindKey(std::string_view Text, std::string_view Section, std::string_view Ident) {
  TKeySpot Spot;
  bool InSection = false;
  for (std::size_t Pos = 0; Pos < Text.size();) {
    const auto Newline = std::min(Text.find('\n', Pos), Text.size());
    const auto Next = std::min(Newline + 1, Text.size());
    auto Line = Text.substr(Pos, Newline - Pos);
    if (Line.ends_with('\r')) Line.remove_suffix(1);
    const auto Trimmed = Trim(Line);
    if (Trimmed.size() >= 2 && Trimmed.front() == '[' && Trimmed.back() == ']') {
      if (Spot.SectionFound) break;
      InSection = SameText(Trim(Trimmed.substr(1, Trimmed.size() - 2)), Section);
      if (InSection) {
        Spot.SectionFound = true;
        Spot.InsertAt = Next;
      }
    } else if (const auto Equals = Trimmed.find('='); InSection && Equals != Trimmed.npos) {
      Spot.InsertAt = Next;
      const auto Key = Trim(Trimmed.substr(0, Equals));
      if (!Spot.KeyFound && SameText(Key, Ident)) {
        Spot.KeyFound = true;
        Spot.Key = Key;
        Spot.Value = Trim(Trimmed.substr(Equals + 1));
        Spot.LineBegin = Pos;
        Spot.LineEnd = Pos + Line.size();
      }
    }
    Pos = Next;
  }
  return Spot;
}

// A missing file reads as empty text; a file that exists but cannot be read
// yields nothing, so that a write never replaces settings it could not see.
std::optional<std::string> LoadFile(const std::string& Name) {
  const int Fd = open(Name.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return errno == ENOENT ? std::optional<std::string>("") : std::nullopt;
  std::string Text;
  char Buffer[65536];
  ssize_t Count;
  while ((Count = read(Fd, Buffer, sizeof Buffer)) != 0) {
    if (Count > 0) {
      Text.append(Buffer, static_cast<std::size_t>(Count));
    } else if (errno != EINTR) {
      break;
    }
  }
  close(Fd);
  return Count == 0 ? std::optional(std::move(Text)) : std::nullopt;
}

bool WriteAll(int Fd, std::string_view Text) {
  while (!Text.empty()) {
    const ssize_t Count = write(Fd, Text.data(), Text.size());
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0) return false;
    Text.remove_prefix(static_cast<std::size_t>(Count));
  }
  return true;
}

// Writes a temporary file beside the original and renames it over the
// original, so that a crash or a full disk never leaves half a settings file.
bool SaveFile(const std::string& Name, std::string_view Text) {
  std::string Temp = Name + ".XXXXXX";
  const int Fd = mkstemp(Temp.data());
  if (Fd < 0) return false;
  // mkstemp creates the file private to its owner; keep the original's mode.
  struct stat Original;
  const mode_t Mode = stat(Name.c_str(), &Original) == 0 ? Original.st_mode & 07777 : 0644;
  bool Ok = fchmod(Fd, Mode) == 0 && WriteAll(Fd, Text) && fsync(Fd) == 0;
  Ok = close(Fd) == 0 && Ok;
  Ok = Ok && std::rename(Temp.c_str(), Name.c_str()) == 0;
  if (!Ok) unlink(Temp.c_str());
  return Ok;
}

// A file whose first line ends in CR LF gets CR LF on its new lines too.
std::string_view LineEndOf(std::string_view Text) {
  const auto Newline = Text.find('\n');
  return Newline != Text.npos && Newline > 0 && Text[Newline - 1] == '\r' ? "\r\n" : "\n";
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x". Hexadecimal
// takes all 32 bits as they are, so "$FFFFFFFF" is -1.
std::optional<int> ParseInteger(std::string_view S) {
  const bool Negative = S.starts_with('-');
  if (Negative || S.starts_with('+')) S.remove_prefix(1);
  int Base = 10;
  if (S.starts_with('$')) {
    Base = 16;
    S.remove_prefix(1);
  } else if (S.size() > 2 && (S.starts_with("0x") || S.starts_with("0X"))) {
    Base = 16;
    S.remove_prefix(2);
  }
  std::uint32_t Magnitude = 0;
  const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), Magnitude, Base);
  if (Error != std::errc() || End != S.data() + S.size()) return std::nullopt;
  if (Base == 10 && Magnitude > (Negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int>(Negative ? 0u - Magnitude : Magnitude);
}

}  // namespace

TIniFile::TIniFile(std::string FileName) : FFileName(std::move(FileName)) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
  const std::string Text = LoadFile(FFileName).value_or("");
  const TKeySpot Spot = FindKey(Text, Section, Ident);
  return std::string(Spot.KeyFound ? Spot.Value.substr(0, MaxValueLength) : Default);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
  return ParseInteger(ReadString(Section, Ident, "")).value_or(Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident,
                           std::string_view Value) {
  // A line break would end the value and turn the rest into lines of their
  // own, so only the text before the first one is stored.
  Value = Value.substr(0, Value.find_first_of("\r\n"));
  std::optional<std::string> Text = LoadFile(FFileName);
  if (!Text) throw EIniFileException("Unable to write to " + FFileName);
  const std::string Eol(LineEndOf(*Text));
  const TKeySpot Spot = FindKey(*Text, Section, Ident);
  if (Spot.KeyFound) {
    const std::string Line = std::string(Spot.Key) + "=" + std::string(Value);
    Text->replace(Spot.LineBegin, Spot.LineEnd - Spot.LineBegin, Line);
  } else {
    std::string Lines = std::string(Ident) + "=" + std::string(Value) + Eol;
    std::size_t At = Spot.InsertAt;
    if (!Spot.SectionFound) {
      At = Text->size();
      Lines = "[" + std::string(Section) + "]" + Eol + Lines;
    }
    if (At > 0 && (*Text)[At - 1] != '\n') Lines = Eol + Lines;
    Text->insert(At, Lines);
  }
  if (!SaveFile(FFileName, *Text)) throw EIniFileException("Unable to write to " + FFileName);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}
