// Fuzz target for the settings file: any bytes as the file, then one write.
//
// Input: byte 0 picks the section, byte 1 the key, byte 2 the length of the
// value that follows; the rest is the file. After the write:
// - every line of the file is byte for byte as before, except the key's own
//   line, or a last line that only got its line end;
// - the written key reads back its value;
// - every other probed key reads as before;
// - no temporary file is left behind.

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "forms/TIniFile.h"
#include "platform/os/PosixTextFileStorage.h"

namespace {

// Names as the program's callers use them: no line ends, no blanks at their
// edges, no "=" in a key and no key starting with "[". Some differ only in
// case, so that matching without regard to case is exercised.
constexpr std::string_view Sections[] = {"Clock", "clock", "Wecker", "S", "a b", "Clock]", "[x"};
constexpr std::string_view Keys[] = {"Style", "STYLE", "Analog", "K", "x y", "k]", "\xC3\x84"};

constexpr std::size_t MaxValueLength = 2047;
constexpr std::string_view Blanks = " \t\v\f\x1A";

std::string_view Trim(std::string_view S) {
  const auto First = S.find_first_not_of(Blanks);
  if (First == S.npos) return {};
  return S.substr(First, S.find_last_not_of(Blanks) - First + 1);
}

bool SameText(std::string_view A, std::string_view B) {
  auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; };
  return std::ranges::equal(A, B, [&](char X, char Y) { return Lower(X) == Lower(Y); });
}

// The file's lines, each with its line end (LF, CR LF or a lone CR).
std::vector<std::string_view> SplitLines(std::string_view Text) {
  std::vector<std::string_view> Lines;
  while (!Text.empty()) {
    auto End = std::min(Text.find_first_of("\r\n"), Text.size());
    if (End < Text.size()) End += Text.substr(End, 2) == "\r\n" ? 2 : 1;
    Lines.push_back(Text.substr(0, End));
    Text.remove_prefix(End);
  }
  return Lines;
}

std::string_view LineEnd(std::string_view Line) {
  const auto End = Line.find_first_of("\r\n");
  return End == Line.npos ? std::string_view() : Line.substr(End);
}

std::string_view Content(std::string_view Line) {
  return Line.substr(0, Line.size() - LineEnd(Line).size());
}

struct THarness {
  std::string Folder;
  std::string Path;
};

const THarness& Harness() {
  // Never destroyed: the exit handler below still needs it.
  static const THarness& H = *new THarness([] {
    // tmpfs where there is one, as every write syncs its file to disk.
    const std::string Base = access("/dev/shm", W_OK) == 0
                                 ? std::string("/dev/shm")
                                 : std::filesystem::temp_directory_path().string();
    std::string Folder = Base + "/zorbula-fuzz-XXXXXX";
    if (!mkdtemp(Folder.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] { std::filesystem::remove_all(Harness().Folder); });
    return THarness{Folder, Folder + "/Zorbula.ini"};
  }());
  return H;
}

// One run: the write and the file it goes to.
struct TCase {
  std::string_view Section;
  std::string_view Key;
  std::string_view Value;
  std::string_view Before;
};

[[noreturn]] void Fail(const char* What, const TCase& Case, std::string_view After) {
  auto Show = [](std::string_view S) {
    for (const unsigned char C : S) {
      if (C >= 0x20 && C < 0x7F && C != '\\') {
        std::fputc(C, stderr);
      } else {
        std::fprintf(stderr, "\\x%02X", C);
      }
    }
  };
  std::fprintf(stderr, "settings file fuzz: %s\nwrite:  [", What);
  Show(Case.Section);
  std::fputs("] ", stderr);
  Show(Case.Key);
  std::fputs(" = ", stderr);
  Show(Case.Value);
  std::fputs("\nbefore: ", stderr);
  Show(Case.Before);
  std::fputc('\n', stderr);
  std::fputs("after:  ", stderr);
  Show(After);
  std::fputc('\n', stderr);
  std::abort();
}

void PutFile(const std::string& Path, std::string_view Text) {
  const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (Fd < 0 || write(Fd, Text.data(), Text.size()) != static_cast<ssize_t>(Text.size()) ||
      close(Fd) != 0) {
    std::perror("writing the fuzz input");
    std::abort();
  }
}

std::string GetFile(const std::string& Path) {
  std::string Text;
  const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  char Buffer[65536];
  ssize_t Count;
  while (Fd >= 0 && (Count = read(Fd, Buffer, sizeof Buffer)) > 0) {
    Text.append(Buffer, static_cast<std::size_t>(Count));
  }
  if (Fd >= 0) close(Fd);
  return Text;
}

std::size_t EntryCount(const std::string& Folder) {
  std::size_t Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Folder)) ++Count;
  return Count;
}

// The keys a wrong write would most likely disturb: the other keys of the
// written section, and the written key in the other sections.
struct TProbe {
  std::string_view Section;
  std::string_view Key;
};

std::vector<TProbe> ProbesAround(std::string_view Section, std::string_view Key) {
  std::vector<TProbe> Probes;
  for (const auto S : Sections) {
    if (!SameText(S, Section)) Probes.push_back({S, Key});
  }
  for (const auto K : Keys) {
    if (!SameText(K, Key)) Probes.push_back({Section, K});
  }
  return Probes;
}

std::vector<std::string> Read(const TIniFile& Ini, const std::vector<TProbe>& Probes) {
  std::vector<std::string> Values;
  for (const TProbe& P : Probes) Values.push_back(Ini.ReadString(P.Section, P.Key, "\x01missing"));
  return Values;
}

// Only the key's line may change, and a last line without line end may get
// one; anything else must be lines inserted at one place.
bool OnlyTheKeyLineChanged(std::string_view Before, std::string_view After, std::string_view Key) {
  constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
  if (Before.starts_with(ByteOrderMark)) {
    if (!After.starts_with(ByteOrderMark)) return false;
    Before.remove_prefix(ByteOrderMark.size());
    After.remove_prefix(ByteOrderMark.size());
  }
  const auto Old = SplitLines(Before);
  const auto New = SplitLines(After);
  std::size_t Head = 0;
  while (Head < Old.size() && Head < New.size() && Old[Head] == New[Head]) ++Head;
  std::size_t Tail = 0;
  while (Tail < Old.size() - Head && Tail < New.size() - Head &&
         Old[Old.size() - 1 - Tail] == New[New.size() - 1 - Tail]) {
    ++Tail;
  }
  const std::size_t OldChanged = Old.size() - Head - Tail;
  const std::size_t NewChanged = New.size() - Head - Tail;
  if (OldChanged == 0) return true;
  if (OldChanged > 1 || NewChanged == 0) return false;
  const std::string_view Line = Old[Head];
  const std::string_view NewLine = New[Head];
  // A line put after the last line, or after one that ends in a lone CR,
  // first gives that line a line end of the file's own kind.
  const bool Unended = LineEnd(Line).empty() && Head + 1 == Old.size();
  const bool EndedByLoneCr = LineEnd(Line) == "\r";
  if ((Unended || EndedByLoneCr) && Content(NewLine) == Content(Line) &&
      !LineEnd(NewLine).empty() && LineEnd(NewLine) != LineEnd(Line)) {
    return true;
  }
  const auto Text = Trim(Content(Line));
  const auto Equals = Text.find('=');
  return NewChanged == 1 && LineEnd(NewLine) == LineEnd(Line) && Equals != Text.npos &&
         SameText(Trim(Text.substr(0, Equals)), Key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  if (Input.size() < 3 || Input.size() > 1024 * 1024) return 0;
  const auto Section = Sections[static_cast<unsigned char>(Input[0]) % std::size(Sections)];
  const auto Key = Keys[static_cast<unsigned char>(Input[1]) % std::size(Keys)];
  const std::size_t ValueLength =
      std::min<std::size_t>(static_cast<unsigned char>(Input[2]), Input.size() - 3);
  const std::string_view Value = Input.substr(3, ValueLength);
  const std::string_view Before = Input.substr(3 + ValueLength);

  const TCase Case{Section, Key, Value, Before};
  const THarness& H = Harness();
  PutFile(H.Path, Before);
  PosixTextFileStorage Storage;
  TIniFile Ini(H.Path, Storage);
  const auto Probes = ProbesAround(Section, Key);
  const auto ProbesBefore = Read(Ini, Probes);
  try {
    Ini.WriteString(Section, Key, Value);
  } catch (const EIniFileException&) {
    Fail("write failed", Case, GetFile(H.Path));
  }
  const std::string After = GetFile(H.Path);

  if (!OnlyTheKeyLineChanged(Before, After, Key)) Fail("other lines changed", Case, After);
  const auto Stored = Trim(Value.substr(0, Value.find_first_of("\r\n"))).substr(0, MaxValueLength);
  if (Ini.ReadString(Section, Key, "\x01missing") != Stored) {
    Fail("written key does not read back", Case, After);
  }
  if (Read(Ini, Probes) != ProbesBefore) Fail("another key changed", Case, After);
  if (EntryCount(H.Folder) != 1) Fail("temporary file left behind", Case, After);
  return 0;
}
