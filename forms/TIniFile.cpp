#include "forms/TIniFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "forms/SysUtils.h"

namespace {

// Callers' read buffers hold 2048 characters including the terminator.
constexpr std::size_t MaxValueLength = 2047;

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

}  // namespace

TIniFile::TIniFile(std::string FileName, ITextFileStorage& Storage)
    : FFileName(std::move(FileName)), FStorage(Storage) {}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
  const std::string Text = FStorage.Read(FFileName);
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
  return FindKey(FStorage.Read(FFileName), Section, Ident).KeyFound;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident,
                           std::string_view Value) {
  // A line break would end the value and turn the rest into lines of their
  // own, so only the text before the first one is stored.
  Value = Value.substr(0, Value.find_first_of("\r\n"));
  Replace([&](std::string& Text) { SetKey(Text, Section, Ident, Value); });
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::WriteIntegers(std::string_view Section,
                             std::initializer_list<std::pair<std::string_view, int>> Values) {
  Replace([&](std::string& Text) {
    for (const auto& [Ident, Value] : Values) SetKey(Text, Section, Ident, std::to_string(Value));
  });
}

void TIniFile::Replace(const std::function<void(std::string& Text)>& Change) {
  if (!FStorage.Replace(FFileName, Change)) {
    throw EIniFileException("Unable to write to " + FFileName);
  }
}

void TIniFile::RemoveStaleTemporaries() {
  FStorage.RemoveStaleTemporaries(FFileName);
}
