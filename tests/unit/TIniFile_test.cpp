/*
 * Drives TIniFile over real files in a fresh temporary folder and compares the results byte for
 * byte. A case usually puts raw bytes on disk, calls one read or write through
 * PosixTextFileStorage, and then looks at the value, the file's bytes and what else lies in the
 * folder. Writes are checked for two things: that they change no more than the addressed line, and
 * that a failure leaves the old content with no temporary file beside it. FakeTextFileStorage
 * stands in only where replacements are counted or a failing write is switched on.
 */
#include "forms/TIniFile.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeTextFileStorage.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

class TIniFileTest : public ::testing::Test {
 protected:
  // mkdtemp overwrites the six X's in its argument, so it needs a writable buffer, and Dir may be
  // taken from Template only after the call.
  void SetUp() override {
    std::string Template = (fs::temp_directory_path() / "zorbula-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
    Path = (Dir / "Zorbula.ini").string();
  }
  void TearDown() override { fs::remove_all(Dir); }

  // Opening the stream truncates an existing file in place, so its mode stays as it was. Binary
  // mode keeps CR and LF as given. The temporary stream closes at the end of the statement, so the
  // bytes can be read by the next one.
  static void Put(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Name, std::ios::binary) << Bytes;
  }
  // A missing file gives an empty string, the same as an empty file. Tests that must tell the two
  // apart also look at the folder.
  static std::string Get(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
  }
  // The iteration order is unspecified, so compare the result only with lists of one name.
  // Equality with just Path shows that no temporary file is left.
  std::vector<std::string> DirEntries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Dir)) Names.push_back(Entry.path().string());
    return Names;
  }
  // Every entry under the folder with what it is: a link's target, a file's
  // bytes, or its kind.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> Entries;
    // The iterator lists links to folders but does not descend into them, so the walk stays inside
    // Dir.
    for (const auto& Entry : fs::recursive_directory_iterator(Dir)) {
      const std::string Name = Entry.path().string();
      // The link test has to come first, because the kind tests below follow links. Content is
      // read from regular files only: opening the fifo for reading would block, and the device
      // never reaches an end.
      if (Entry.is_symlink()) {
        Entries[Name] = "link to " + fs::read_symlink(Entry.path()).string();
      } else if (Entry.is_regular_file()) {
        Entries[Name] = "file " + Get(Name);
      } else {
        Entries[Name] = Entry.is_fifo() ? "fifo" : Entry.is_character_file() ? "device" : "other";
      }
    }
    return Entries;
  }
  // Names that exist but hold no settings file that a write may replace:
  // special files, links to them or to nothing, a file too big to be one. The
  // endless device is a node of our own where the system lets us make one, so
  // that a faulty write could never replace the system's /dev/zero.
  std::vector<std::string> MakeHostileNames() const {
    const std::string Fifo = (Dir / "fifo").string();
    EXPECT_EQ(mkfifo(Fifo.c_str(), 0666), 0);
    const std::string Zero = (Dir / "zero").string();
    // Making a device node needs privileges. Without them mknod fails, OwnZero is false and
    // zero.ini points at the system's device instead.
    const bool OwnZero = mknod(Zero.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    // Relative link targets are resolved from the folder that holds the link, so this reaches the
    // fifo in Dir.
    fs::create_symlink("fifo", Dir / "fifo.ini");
    fs::create_symlink(OwnZero ? Zero : "/dev/zero", Dir / "zero.ini");
    // Even the folder of the target is missing, so a write cannot succeed by creating the target
    // file.
    fs::create_symlink("nowhere/Zorbula.ini", Dir / "dangling.ini");
    // The link names itself, so resolving it ends in an error and never at a file.
    fs::create_symlink("loop.ini", Dir / "loop.ini");
    const std::string Big = (Dir / "big.ini").string();
    // The file starts with a valid section and key, 17 bytes, followed by 4 MiB of semicolons. A
    // read that took it for a settings file would find Analog=1, so getting the default shows that
    // it was refused for its size.
    Put(Big, "[Clock]\nAnalog=1\n" + std::string(4 * 1024 * 1024, ';'));
    // Besides the special files, the list holds the folder itself and a file in a folder that does
    // not exist.
    std::vector<std::string> Names = {Fifo,
                                      (Dir / "fifo.ini").string(),
                                      (Dir / "zero.ini").string(),
                                      (Dir / "dangling.ini").string(),
                                      (Dir / "loop.ini").string(),
                                      Big,
                                      Dir.string(),
                                      (Dir / "missing" / "Zorbula.ini").string()};
    // The node is listed directly only when it is our own, so no test writes to the system's
    // device by its name.
    if (OwnZero) Names.push_back(Zero);
    return Names;
  }

  // Set by SetUp and removed with everything in it by TearDown. Tests that check DirEntries rely
  // on it starting empty.
  fs::path Dir;
  // The settings file most tests use. SetUp only forms the name, so the file does not exist until
  // a test puts or writes it.
  std::string Path;
  PosixTextFileStorage Storage;
};

TEST_F(TIniFileTest, ReadStringFindsKeysByTheLineRules) {
  struct Case {
    const char* Name;
    std::string File;
    // The text "dflt" marks a read that fell back to its default. No case may store it as a real
    // value, or the ValueExists check below would be wrong.
    std::string Expected;
    const char* Section = "Clock";
  };
  // The header rule is the least obvious one. The name runs to the last closing bracket, so "
  // [Clock] ] x" opens a section called "Clock]". Any line with both brackets is a header, even
  // "[Mini]=1", which therefore ends Clock and hides the Style line after it. "[Mini=1" has no
  // closing bracket and stays an ordinary key line.
  const Case Cases[] = {
      {"section and key ignore case", "[clock]\nSTYLE=Mini\n", "Mini"},
      {"blanks around key and value", "[Clock]\n \tStyle \t=  Mini Plus \t\n", "Mini Plus"},
      {"blanks around and inside header", "  [ Clock ]\t\nStyle=Mini\n", "Mini"},
      {"CR LF line ends", "[Clock]\r\nStyle=Mini\r\nX=1\r\n", "Mini"},
      {"value after the first equals sign", "[Clock]\nStyle=a=b\n", "a=b"},
      {"empty value is a value", "[Clock]\nStyle=\n", ""},
      {"last line without line end", "[Clock]\nStyle=Mini", "Mini"},
      {"CR at end of file", "[Clock]\nStyle=Mini\r", "Mini"},
      {"first of duplicate keys", "[Clock]\nStyle=First\nStyle=Second\n", "First"},
      {"first of duplicate sections", "[Clock]\nStyle=First\n[Clock]\nStyle=Second\n", "First"},
      {"only the first of duplicate sections", "[Clock]\nA=1\n[Clock]\nStyle=Second\n", "dflt"},
      {"key in another section", "[Wecker]\nStyle=Mini\n[Clock]\nA=1\n", "dflt"},
      {"key before any section", "Style=Mini\n[Clock]\nA=1\n", "dflt"},
      {"missing section", "[Wecker]\nStunde=07\n", "dflt"},
      {"comment and garbage lines", "; Style=No\n[Clock]\n#!\x01\nStyle=Mini\n", "Mini"},
      {"text after the header", "[Clock] ; window\nStyle=Mini\n", "Mini"},
      {"header name up to the last bracket", " [Clock] ] x\nStyle=Mini\n", "Mini", "Clock]"},
      {"key line that looks like a header", "[Clock]\n[Mini]=1\nStyle=Mini\n", "dflt"},
      {"key line that looks like a header starts a section", "[Clock]\n[Mini]=1\nStyle=Mini\n",
       "Mini", "Mini"},
      {"bracket without closing one is a key line", "[Clock]\n[Mini=1\nStyle=Mini\n", "Mini"},
      {"byte-order mark", "\xEF\xBB\xBF[Clock]\r\nStyle=Mini\r\n", "Mini"},
      {"byte-order mark only at the start", "[Clock]\n\xEF\xBB\xBFStyle=Mini\n", "dflt"},
      {"lone CR line ends", "[Clock]\rX=1\rStyle=Mini\rY=2\r", "Mini"},
      {"CR CR LF line ends", "[Clock]\r\r\nStyle=Mini\r\r\n", "Mini"},
      {"lone CR ends the line before", "[Clock]\nX=1\rStyle=Mini\n", "Mini"},
      {"tab, vertical tab, form feed and ^Z are blanks", "[Clock]\n\v Style\f=\tMini\x1A\n",
       "Mini"},
      {"^Z at the end of the file", "[Clock]\nStyle=Mini\x1A", "Mini"},
      {"blanks inside the value stay", "[Clock]\nStyle=Mini\t\x1A Plus\n", "Mini\t\x1A Plus"},
      {"key line without equals sign holds no value", "[Clock]\nStyle\nX=1\n", "dflt"},
      {"key line without equals sign before the key", "[Clock]\nStyle\nStyle=Mini\n", "Mini"},
  };
  // One object serves all cases although the file changes under it, which works because each read
  // goes to the file again.
  const TIniFile Ini(Path, Storage);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Put(Path, C.File);
    EXPECT_EQ(Ini.ReadString(C.Section, "Style", "dflt"), C.Expected);
    // A key exists exactly where its read does not fall back to the default.
    EXPECT_EQ(Ini.ValueExists(C.Section, "Style"), C.Expected != "dflt");
  }
}

TEST_F(TIniFileTest, UnreadableFileReadsDefaultsWithoutBlocking) {
  // A read that blocked would hang the test; the alarm turns that into a
  // failure.
  alarm(60);
  const std::string RegularFile = (Dir / "plain").string();
  Put(RegularFile, "[Clock]\nAnalog=1\n");
  std::vector<std::string> Paths = MakeHostileNames();
  // This path goes through a regular file as if it were a folder, so opening it fails for a reason
  // other than a missing name.
  Paths.push_back(RegularFile + "/Zorbula.ini");
  for (const std::string& P : Paths) {
    SCOPED_TRACE(P);
    // For each name the reads must return what the caller passed as default and must not raise.
    const TIniFile Ini(P, Storage);
    EXPECT_EQ(Ini.ReadString("Clock", "Analog", "dflt"), "dflt");
    EXPECT_EQ(Ini.ReadInteger("Clock", "Analog", 42), 42);
    EXPECT_TRUE(Ini.ReadBool("Clock", "Analog", true));
    EXPECT_FALSE(Ini.ValueExists("Clock", "Analog"));
  }
  // Cancels the pending alarm, which would otherwise end the whole process during a later test.
  alarm(0);
}

TEST_F(TIniFileTest, ReadIntegerParsesDecimalAndHexOrYieldsDefault) {
  struct Case {
    const char* Text;
    int Expected;
  };
  constexpr int Default = 7;
  // Decimal numbers must fit a signed 32-bit int, so 2147483648 gives the default. Hex numbers may
  // fill all 32 bits and are taken as a bit pattern: $FFFFFFFF is -1, and a minus sign then
  // negates it, so -$FFFFFFFF is 1. Leading zeros do not count towards the width, hence
  // $000000001F is 31 while $100000000 is too big. A sign goes before the hex prefix, with no
  // blank after either. The smallest int is spelled -2147483647 - 1 because 2147483648 does not
  // fit an int literal.
  const Case Cases[] = {
      {"42", 42},
      {"-42", -42},
      {"+5", 5},
      {"  12 ", 12},
      {"0", 0},
      {"0012", 12},
      {"$20", 32},
      {"$ff", 255},
      {"0x20", 32},
      {"0X1F", 31},
      {"-$20", -32},
      {"-0x20", -32},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", Default},
      {"-2147483649", Default},
      {"$100000000", Default},
      {"0x", Default},
      {"$", Default},
      {"12abc", Default},
      {"1 2", Default},
      {"abc", Default},
      {"", Default},
      {"-", Default},
      {"--5", Default},
      {"+-5", Default},
      {"$-5", Default},
      {"0x0x5", Default},
      {"1.5", Default},
      {"+7", 7},
      {"-$1F", -31},
      {"-0x1F", -31},
      {"+$1F", 31},
      {"$000000001F", 31},
      {"-$FFFFFFFF", 1},
      {"$7FFFFFFF", 2147483647},
      {"0x1FFFFFFFF", Default},
      {"4294967295", Default},
      {"4294967296", Default},
      {"-4294967296", Default},
      {"99999999999999999999", Default},
      {"1\x1A", 1},
      {"\t5\v\f", 5},
      {"- 5", Default},
      {"$ 1F", Default},
      {"1F", Default},
  };
  std::string File = "[Clock]\n";
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    // Each text gets its own key, K0, K1 and so on, so one file holds all cases and the index
    // links a key to its expected result.
    File += "K" + std::to_string(I) + "=" + Cases[I].Text + "\n";
  }
  Put(Path, File);
  const TIniFile Ini(Path, Storage);
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    SCOPED_TRACE(Cases[I].Text);
    EXPECT_EQ(Ini.ReadInteger("Clock", "K" + std::to_string(I), Default), Cases[I].Expected);
  }
}

TEST_F(TIniFileTest, ReadBoolTakesAnyNonZeroNumberAsTrue) {
  struct Case {
    const char* Text;
    bool Default;
    bool Expected;
  };
  // The value is read as a number first, so $10, which is 16, is true. Words are not numbers:
  // "yes" and even "true" give back the default, whichever it is.
  const Case Cases[] = {
      {"1", false, true},    {"2", false, true}, {"-1", false, true},
      {"$10", false, true},  {"0", true, false}, {"yes", true, true},
      {"yes", false, false}, {"", true, true},   {"true", false, false},
  };
  const TIniFile Ini(Path, Storage);
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + (C.Default ? " default true" : " default false"));
    Put(Path, std::string("[Wecker]\nAktiv=") + C.Text + "\n");
    EXPECT_EQ(Ini.ReadBool("Wecker", "Aktiv", C.Default), C.Expected);
  }
}

TEST_F(TIniFileTest, ReadStringKeepsAtMost2047Characters) {
  // The two values sit on both sides of the limit. Exact has 2047 characters and comes back whole;
  // Long has 2051 and loses its last four, "cdef".
  const std::string Exact(2047, 'a');
  const std::string Long = std::string(2047, 'b') + "cdef";
  Put(Path, "[S]\nExact=" + Exact + "\nLong=" + Long + "\n");
  const TIniFile Ini(Path, Storage);
  EXPECT_EQ(Ini.ReadString("S", "Exact", ""), Exact);
  EXPECT_EQ(Ini.ReadString("S", "Long", ""), std::string(2047, 'b'));
}

TEST_F(TIniFileTest, BinaryGarbageAndHugeLinesAreReadAndKept) {
  std::string Garbage(1024 * 1024, '\0');
  for (std::size_t I = 0; I < Garbage.size(); ++I) {
    // 31 and 251 have no common factor, so the pattern runs through every byte value from 0 to 250
    // before it repeats. Line ends are then turned into NUL, which keeps the whole megabyte on one
    // line.
    Garbage[I] = static_cast<char>(I * 31 % 251);
    if (Garbage[I] == '\n' || Garbage[I] == '\r') Garbage[I] = '\0';
  }
  // The length 7 is needed because the text starts with a NUL, where a plain C string would end.
  // With three copies of the garbage the file is a little over 3 MiB and must still be accepted as
  // a settings file.
  const std::string Before = std::string("\0\xff\xfe[\x01]\n", 7) + Garbage +
                             "\n[Clock]\nBig=" + Garbage + "\nStyle=Mini\n" + Garbage;
  Put(Path, Before);
  TIniFile Ini(Path, Storage);
  EXPECT_EQ(Ini.ReadString("Clock", "Style", "dflt"), "Mini");
  // The value starts with a NUL, which is neither trimmed nor taken as the end of the text. Only
  // the limit of 2047 characters cuts it.
  EXPECT_EQ(Ini.ReadString("Clock", "Big", ""), Garbage.substr(0, 2047));
  EXPECT_EQ(Ini.ReadInteger("Clock", "Big", 5), 5);

  Ini.WriteString("Clock", "Style", "Taskbar");
  std::string Expected = Before;
  // The 10 is the length of "Style=Mini". Only those bytes may differ, so the garbage before and
  // after must come back unchanged.
  Expected.replace(Expected.find("Style=Mini"), 10, "Style=Taskbar");
  // A plain comparison inside EXPECT_TRUE keeps a failure from printing megabytes of binary data,
  // which EXPECT_EQ would do.
  EXPECT_TRUE(Get(Path) == Expected);
}

TEST_F(TIniFileTest, WriteReplacesTheValueAndKeepsEveryOtherByte) {
  // The text mixes CR LF with an LF line, has a garbage line and ends without a line end, so a
  // write that normalised any of these would show.
  const std::string Before =
      "; Zorbula\r\n\r\n[Clock]\r\n  analog \t= 1 \r\nStyle=Mini\r\nLF only line\n"
      "\x01garbage\r\n\r\n[Wecker]\r\nStunde=07";
  Put(Path, Before);
  TIniFile Ini(Path, Storage);
  Ini.WriteString("CLOCK", "Analog", "0");
  Ini.WriteString("wecker", "STUNDE", "08");
  // The replaced line is built anew: the key keeps the file's spelling, not the caller's, and the
  // blanks around key and value go. "  analog \t= 1 " becomes "analog=0". The line's own end
  // stays, and the last line still has none.
  EXPECT_EQ(Get(Path),
            "; Zorbula\r\n\r\n[Clock]\r\nanalog=0\r\nStyle=Mini\r\nLF only line\n"
            "\x01garbage\r\n\r\n[Wecker]\r\nStunde=08");
}

TEST_F(TIniFileTest, WriteCreatesFileSectionOrKey) {
  struct Case {
    const char* Name;
    // No value means that the file does not exist, which differs from an empty file.
    std::optional<std::string> Before;
    std::string Value;
    std::string After;
  };
  // A new key goes after the last key line of the first matching section, before its trailing
  // blank lines, or right after a line that holds only its name. A new section goes to the end of
  // the file. Added lines follow the file's line end, and an unfinished last line is completed
  // first. A CR must not meet a following LF by accident: after "A=1\r\n" in a file that starts
  // with CR ends, the new line gets CR LF, since a lone CR would merge with the blank line's LF.
  // Values stop at the first CR or LF, so they cannot add lines.
  const Case Cases[] = {
      {"no file", std::nullopt, "0", "[Clock]\nAnalog=0\n"},
      {"empty file", "", "0", "[Clock]\nAnalog=0\n"},
      {"section appended after missing line end", "[Wecker]\nStunde=07", "0",
       "[Wecker]\nStunde=07\n[Clock]\nAnalog=0\n"},
      {"section appended in CR LF", "[Wecker]\r\nStunde=07\r\n", "0",
       "[Wecker]\r\nStunde=07\r\n[Clock]\r\nAnalog=0\r\n"},
      {"key after last key, before blank lines", "[Clock]\nStyle=Mini\n\n\n[Wecker]\nStunde=07\n",
       "0", "[Clock]\nStyle=Mini\nAnalog=0\n\n\n[Wecker]\nStunde=07\n"},
      {"key in CR LF file keeps LF lines", "[Clock]\r\nStyle=Mini\n\r\n", "0",
       "[Clock]\r\nStyle=Mini\nAnalog=0\r\n\r\n"},
      {"key after header without line end", "[Clock]", "0", "[Clock]\nAnalog=0\n"},
      {"key after last key without line end", "[Clock]\nStyle=Mini", "0",
       "[Clock]\nStyle=Mini\nAnalog=0\n"},
      {"key into first of duplicate sections", "[Clock]\nA=1\n[Clock]\nB=2\n", "0",
       "[Clock]\nA=1\nAnalog=0\n[Clock]\nB=2\n"},
      {"first of duplicate keys replaced", "[Clock]\nAnalog=1\nAnalog=2\n", "0",
       "[Clock]\nAnalog=0\nAnalog=2\n"},
      {"value cut at line break", std::nullopt, "0\r\n[Evil]\nX=1", "[Clock]\nAnalog=0\n"},
      {"value cut at lone LF", "[Clock]\nAnalog=1\n", "5\nX=1", "[Clock]\nAnalog=5\n"},
      {"value cut at lone CR", "[Clock]\nAnalog=1\n", "7\rX=1", "[Clock]\nAnalog=7\n"},
      {"byte-order mark kept before a new section", "\xEF\xBB\xBF", "0",
       "\xEF\xBB\xBF[Clock]\nAnalog=0\n"},
      {"byte-order mark kept before a replaced key", "\xEF\xBB\xBF[Clock]\r\nAnalog=1\r\n", "0",
       "\xEF\xBB\xBF[Clock]\r\nAnalog=0\r\n"},
      {"key in CR file", "[Clock]\rStyle=Mini\r", "0", "[Clock]\rStyle=Mini\rAnalog=0\r"},
      {"section appended in CR file", "[Wecker]\rStunde=07", "0",
       "[Wecker]\rStunde=07\r[Clock]\rAnalog=0\r"},
      {"lone CR at the end gets the file's line end", "[Clock]\r\nUhrposY=200\r", "0",
       "[Clock]\r\nUhrposY=200\r\nAnalog=0\r\n"},
      {"lone CR at the end of an LF file", "[Clock]\nUhrposY=200\r", "0",
       "[Clock]\nUhrposY=200\nAnalog=0\n"},
      {"lone CR after a lone CR in an LF file", "[Wecker]\nA=1\r\r", "0",
       "[Wecker]\nA=1\r\r\n[Clock]\nAnalog=0\n"},
      {"lone CR before the next section", "[Clock]\r\nA=1\r[Wecker]\r\n", "0",
       "[Clock]\r\nA=1\r\nAnalog=0\r\n[Wecker]\r\n"},
      {"CR line end never joins a following LF", "[Clock]\rA=1\r\n\nB", "0",
       "[Clock]\rA=1\r\nAnalog=0\r\n\nB"},
      {"key after header with text after it", "[Clock] ; window\nStyle=Mini\n", "0",
       "[Clock] ; window\nStyle=Mini\nAnalog=0\n"},
      {"key right after its line without equals sign", "[Clock]\nAnalog\nStyle=Mini\n", "0",
       "[Clock]\nAnalog\nAnalog=0\nStyle=Mini\n"},
      {"key after its last line without equals sign", "[Clock]\nStyle=Mini\nanalog", "0",
       "[Clock]\nStyle=Mini\nanalog\nAnalog=0\n"},
      {"value with blanks and ^Z replaced", "[Clock]\nAnalog=1\t\x1A\nX=1\n", "0",
       "[Clock]\nAnalog=0\nX=1\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The previous case's file has to go first, or the case without a file would start with one.
    fs::remove(Path);
    if (C.Before) Put(Path, *C.Before);
    TIniFile Ini(Path, Storage);
    Ini.WriteString("Clock", "Analog", C.Value);
    EXPECT_EQ(Get(Path), C.After);
    // Path must be the only entry afterwards, so the write may leave no helper file behind.
    EXPECT_EQ(DirEntries(), std::vector<std::string>{Path});
    // Without a line break find_first_of gives npos, and substr then keeps the whole value.
    EXPECT_EQ(Ini.ReadString("Clock", "Analog", "dflt"),
              C.Value.substr(0, C.Value.find_first_of("\r\n")));
  }
}

TEST_F(TIniFileTest, WriteOfTheValueAlreadyThereLeavesTheFileAlone) {
  Put(Path, "[Clock]\r\nAnalog=0\r\n");
  // A replaced file is a new one with another inode number, so an equal number shows that the file
  // was not replaced.
  struct stat Before, After;
  ASSERT_EQ(stat(Path.c_str(), &Before), 0);
  TIniFile Ini(Path, Storage);
  // False is stored as "0", which the file already holds.
  Ini.WriteBool("Clock", "Analog", false);
  ASSERT_EQ(stat(Path.c_str(), &After), 0);
  EXPECT_EQ(After.st_ino, Before.st_ino);
  EXPECT_EQ(Get(Path), "[Clock]\r\nAnalog=0\r\n");
  // The counterpart: a changed value must give a new inode, which shows that the comparison above
  // can tell the two cases apart.
  Ini.WriteBool("Clock", "Analog", true);
  ASSERT_EQ(stat(Path.c_str(), &After), 0);
  EXPECT_NE(After.st_ino, Before.st_ino);
  EXPECT_EQ(Ini.ReadString("Clock", "Analog", ""), "1");
}

TEST_F(TIniFileTest, WriteIntegerAndBoolWriteDecimalAndDigits) {
  TIniFile Ini(Path, Storage);
  Ini.WriteInteger("Clock", "UhrposX", -123);
  Ini.WriteBool("Clock", "Analog", true);
  Ini.WriteBool("Wecker", "Aktiv", false);
  // The first write creates the file, and a section that is still missing is added at the end, so
  // the order follows the calls.
  EXPECT_EQ(Get(Path), "[Clock]\nUhrposX=-123\nAnalog=1\n[Wecker]\nAktiv=0\n");
  EXPECT_EQ(Ini.ReadInteger("Clock", "UhrposX", 0), -123);
}

// Both keys of a place in one replacement: the bytes two single writes give,
// whatever state the file is in.
TEST_F(TIniFileTest, WriteIntegersGivesTheTextOfSingleWritesInOneReplacement) {
  struct Case {
    const char* Name;
    std::optional<std::string> Before;
    std::string After;
  };
  // Keys that exist are changed where they stand, whatever their order. Missing ones are added
  // after the section's last key: with only UhrposY there, UhrposX lands behind Style. If both are
  // missing they keep the order of the call.
  const Case Cases[] = {
      {"no file", std::nullopt, "[Clock]\nUhrposX=3532\nUhrposY=-7\n"},
      {"empty file", "", "[Clock]\nUhrposX=3532\nUhrposY=-7\n"},
      {"section missing, no last line end", "[Wecker]\nStunde=07",
       "[Wecker]\nStunde=07\n[Clock]\nUhrposX=3532\nUhrposY=-7\n"},
      {"keys missing in CR LF", "[Clock]\r\nStyle=Mini\r\n\r\n[Wecker]\r\n",
       "[Clock]\r\nStyle=Mini\r\nUhrposX=3532\r\nUhrposY=-7\r\n\r\n[Wecker]\r\n"},
      {"both there, other order and case", "[clock]\r\nuhrposy = 1\r\nUHRPOSX=2\r\n",
       "[clock]\r\nuhrposy=-7\r\nUHRPOSX=3532\r\n"},
      {"one there", "[Clock]\nUhrposY=5\nStyle=Mini\n",
       "[Clock]\nUhrposY=-7\nStyle=Mini\nUhrposX=3532\n"},
      {"lone CR at the end", "[Clock]\r\nUhrposX=100\r",
       "[Clock]\r\nUhrposX=3532\r\nUhrposY=-7\r\n"},
      {"CR file", "[Clock]\rStyle=Mini\r", "[Clock]\rStyle=Mini\rUhrposX=3532\rUhrposY=-7\r"},
      {"byte-order mark and a line without equals sign", "\xEF\xBB\xBF[Clock]\nuhrposy\nA=1\n",
       "\xEF\xBB\xBF[Clock]\nuhrposy\nUhrposY=-7\nA=1\nUhrposX=3532\n"},
      {"duplicate sections", "[Clock]\nA=1\n[Clock]\nUhrposX=9\n",
       "[Clock]\nA=1\nUhrposX=3532\nUhrposY=-7\n[Clock]\nUhrposX=9\n"},
  };
  // A second file starts with the same bytes and gets the two single writes, so the joint write is
  // compared with them as well as with the fixed text.
  const std::string Single = (Dir / "single.ini").string();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::remove(Path);
    // Removing a name that does not exist is no error, so this also works in the first round.
    fs::remove(Single);
    if (C.Before) {
      Put(Path, *C.Before);
      Put(Single, *C.Before);
    }
    TIniFile(Path, Storage).WriteIntegers("Clock", {{"UhrposX", 3532}, {"UhrposY", -7}});
    TIniFile Two(Single, Storage);
    Two.WriteInteger("Clock", "UhrposX", 3532);
    Two.WriteInteger("Clock", "UhrposY", -7);
    EXPECT_EQ(Get(Path), Get(Single));
    EXPECT_EQ(Get(Path), C.After);
  }

  // On disk the result alone would not show how many replacements took place, so the fake counts
  // them. Its file name is only a key in the Files map.
  FakeTextFileStorage Fake;
  TIniFile Ini("Zorbula.ini", Fake);
  Ini.WriteIntegers("Clock", {{"UhrposX", 1}, {"UhrposY", 2}});
  EXPECT_EQ(Fake.Replacements, 1);
  // With writes failing, both old values must stay. A pair of which only one key had changed would
  // be a place that was never stored.
  Fake.FailWrites = true;
  EXPECT_THROW(Ini.WriteIntegers("Clock", {{"UhrposX", 3}, {"UhrposY", 4}}), EIniFileException);
  EXPECT_EQ(Fake.Files["Zorbula.ini"], "[Clock]\nUhrposX=1\nUhrposY=2\n");
}

TEST_F(TIniFileTest, EveryReadSeesTheFileAsItIsNow) {
  // Two objects share one path. Neither may keep the text it read or wrote earlier, or it would
  // miss what the other object or an outside editor has put there since.
  TIniFile Writer(Path, Storage);
  const TIniFile Reader(Path, Storage);
  Writer.WriteString("Clock", "Style", "Mini");
  EXPECT_EQ(Reader.ReadString("Clock", "Style", ""), "Mini");
  Put(Path, "[Clock]\nStyle=Taskbar\n");
  EXPECT_EQ(Writer.ReadString("Clock", "Style", ""), "Taskbar");
}

TEST_F(TIniFileTest, WriteKeepsTheFileMode) {
  Put(Path, "[Clock]\nAnalog=1\n");
  // The value changes below, so the file is replaced by a new one, and the mode 0640 has to be
  // carried over to it.
  fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TIniFile(Path, Storage).WriteBool("Clock", "Analog", false);
  EXPECT_EQ(fs::status(Path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TIniFileTest, FileEndingInLoneCrKeepsItsValuesThroughWrites) {
  // The last line ends in a lone CR inside a CR LF file. The first write has to complete that end
  // to CR LF before it appends [Wecker]; the next ones then change UhrposY in place and insert
  // Style between it and the new section.
  Put(Path, "[Clock]\r\nUhrposX=100\r\nUhrposY=200\r");
  TIniFile Ini(Path, Storage);
  Ini.WriteString("Wecker", "Minute", "30");
  Ini.WriteInteger("Clock", "UhrposY", 300);
  Ini.WriteString("Clock", "Style", "Mini");
  EXPECT_EQ(Get(Path),
            "[Clock]\r\nUhrposX=100\r\nUhrposY=300\r\nStyle=Mini\r\n[Wecker]\r\nMinute=30\r\n");
  EXPECT_EQ(Ini.ReadString("Wecker", "Minute", ""), "30");
  EXPECT_EQ(Ini.ReadInteger("Clock", "UhrposX", 0), 100);
  EXPECT_EQ(Ini.ReadInteger("Clock", "UhrposY", 0), 300);
  EXPECT_EQ(Ini.ReadString("Clock", "Style", ""), "Mini");
}

TEST_F(TIniFileTest, WriteGoesThroughSymlinksToTheirTarget) {
  fs::create_directory(Dir / "real");
  const std::string Target = (Dir / "real" / "settings.ini").string();
  fs::create_symlink(Target, Dir / "absolute");
  // The first link is relative and must be resolved from the link's own folder, not from the
  // working directory. The second leads to another link, so the write has to follow a chain of
  // two.
  const std::string Links[] = {"real/settings.ini", (Dir / "absolute").string()};
  constexpr auto Mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  for (const std::string& Link : Links) {
    SCOPED_TRACE(Link);
    // This removes the link itself and leaves its target, which Put then refills.
    fs::remove(Path);
    Put(Target, "[Clock]\nAnalog=1\n");
    fs::permissions(Target, Mode);
    fs::create_symlink(Link, Path);
    TIniFile Ini(Path, Storage);
    Ini.WriteString("Clock", "Analog", "0");
    // The link must still be there with the same text; replacing Path directly would have turned
    // it into a regular file.
    EXPECT_EQ(fs::read_symlink(Path), Link);
    EXPECT_EQ(Get(Target), "[Clock]\nAnalog=0\n");
    EXPECT_EQ(fs::status(Target).permissions(), Mode);
    EXPECT_EQ(Ini.ReadBool("Clock", "Analog", true), false);
    // The folder of the target holds the settings file alone, so no temporary file stayed there
    // either.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "real"), {}), 1);
  }
}

// Root may write any file, so the write runs in a child process that has
// become an ordinary user ("nobody").
TEST_F(TIniFileTest, WriteAsAnotherUserObeysTheFileItself) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the write as another user";
  constexpr uid_t Nobody = 65534;
  struct Case {
    const char* Name;
    mode_t FileMode;
    mode_t DirMode;
    rlim_t SizeLimit;  // 0: none
    // True if the write must succeed, false if it must raise and change nothing.
    bool Writes;
  };
  // What decides is the file's own mode, not the folder's. A file the user may not write stays
  // untouched even in a folder where it could be replaced, and a writable file is changed even in
  // a folder that allows no new files.
  const Case Cases[] = {
      {"read-only file in a writable folder", 0444, 0777, 0, false},
      {"file only its owner may write", 0644, 0777, 0, false},
      {"file the user may write but not read", 0622, 0777, 0, false},
      {"read-only file in a read-only folder", 0444, 0555, 0, false},
      {"writable file in a read-only folder", 0666, 0555, 0, true},
      {"writable file of another owner", 0666, 0777, 0, true},
      {"write into the file failing part-way", 0666, 0555, 120, false},
  };
  // The sizes are chosen around the limit of 120 bytes. The old text has 98 bytes and the new one
  // 157, so writing the new text into the file fails part-way, while the old text still fits when
  // it is put back.
  const std::string Before = "[Clock]\nAnalog=1\n" + std::string(80, ';') + "\n";
  const std::string Value(60, '0');
  const std::string After = "[Clock]\nAnalog=" + Value + "\n" + std::string(80, ';') + "\n";
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::permissions(Dir, fs::perms::all);
    fs::remove(Path);
    Put(Path, Before);
    // chmod sets the mode exactly, whereas a mode given at creation would be reduced by the umask.
    ASSERT_EQ(chmod(Path.c_str(), C.FileMode), 0);
    ASSERT_EQ(chmod(Dir.c_str(), C.DirMode), 0);
    struct stat Old;
    ASSERT_EQ(stat(Path.c_str(), &Old), 0);

    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      // The user changes last, because after setuid the process may no longer change its groups.
      // The codes 10 to 12 mark a failed setup or a wrong message, so they cannot be mistaken for
      // the expected refusal, 1.
      if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(10);
      if (C.SizeLimit != 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write return an error that the code under test has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{C.SizeLimit, C.SizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(11);
      }
      try {
        TIniFile(Path, Storage).WriteString("Clock", "Analog", Value);
        // _exit leaves the child without running destructors or the rest of the test program,
        // which would otherwise go on in two processes.
        _exit(0);
      } catch (const EIniFileException& E) {
        _exit(E.Message() == "Unable to write to " + Path ? 1 : 12);
      }
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), C.Writes ? 0 : 1);

    EXPECT_EQ(Get(Path), C.Writes ? After : Before);
    struct stat New;
    ASSERT_EQ(stat(Path.c_str(), &New), 0);
    // Mode, owner and inode are unchanged even after a successful write, so the bytes went into
    // the existing file. A replacement would have belonged to the other user.
    EXPECT_EQ(New.st_mode, Old.st_mode);
    EXPECT_EQ(New.st_uid, Old.st_uid);
    EXPECT_EQ(New.st_ino, Old.st_ino);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{Path});
  }
}

TEST_F(TIniFileTest, RemoveStaleTemporariesRemovesOnlyOldTemporariesOfThisFile) {
  enum TKind { File, Folder, Link };
  struct Case {
    const char* Name;
    TKind Kind;
    // Counted back from now, so a negative age puts the time in the future.
    int AgeSeconds;
    bool Removed;
  };
  // A name counts only if it is the settings file's exact name, then ".tmp-", then exactly six
  // letters or digits, and it must be a regular file. At 61 seconds it is old enough, at 0 it may
  // belong to a write in progress. A time one hour ahead counts as stale too.
  const Case Cases[] = {
      {"Zorbula.ini.tmp-Ab3xY9", File, 120, true},   {"Zorbula.ini.tmp-000000", File, 61, true},
      {"Zorbula.ini.tmp-Fu7ure", File, -3600, true}, {"Zorbula.ini.tmp-Qw8rT2", File, 0, false},
      {"Zorbula.ini.tmp-Ab3xY", File, 120, false},   {"Zorbula.ini.tmp-Ab3xY9z", File, 120, false},
      {"Zorbula.ini.tmp-Ab3x.9", File, 120, false},  {"Zorbula.ini.tmp-Ab3x-9", File, 120, false},
      {"Zorbula.ini.Ab3xY9", File, 120, false},      {"Other.ini.tmp-Ab3xY9", File, 120, false},
      {"zorbula.ini.tmp-Ab3xY9", File, 120, false},  {"Zorbula.ini.tmp-Dir123", Folder, 120, false},
      {"Zorbula.ini.tmp-Lnk123", Link, 120, false},
  };
  Put(Path, "[Clock]\nAnalog=1\n");
  for (const Case& C : Cases) {
    const std::string Name = (Dir / C.Name).string();
    if (C.Kind == File) Put(Name, "[Clock]\n");
    if (C.Kind == Folder) fs::create_directory(Name);
    if (C.Kind == Link) fs::create_symlink("Zorbula.ini", Name);
    const timespec Times[2] = {{std::time(nullptr) - C.AgeSeconds, 0},
                               {std::time(nullptr) - C.AgeSeconds, 0}};
    // The flag sets the time of the link itself. Without it the link case would age Zorbula.ini
    // instead and leave the link new, so it would be kept for its age and not for its kind.
    ASSERT_EQ(utimensat(AT_FDCWD, Name.c_str(), Times, AT_SYMLINK_NOFOLLOW), 0);
  }
  TIniFile(Path, Storage).RemoveStaleTemporaries();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // symlink_status looks at the entry itself, so a link counts as present whatever its target
    // is.
    EXPECT_EQ(fs::exists(fs::symlink_status(Dir / C.Name)), !C.Removed);
  }
  EXPECT_EQ(Get(Path), "[Clock]\nAnalog=1\n");
}

TEST_F(TIniFileTest, RemoveStaleTemporariesLooksBesideTheLinkTarget) {
  fs::create_directory(Dir / "real");
  Put((Dir / "real" / "settings.ini").string(), "[Clock]\n");
  fs::create_symlink("real/settings.ini", Path);
  // Both names fit their neighbour, but temporaries are made beside the real file, so only the
  // first may go. The one beside the link stays.
  const fs::path Stale[] = {Dir / "real" / "settings.ini.tmp-Ab3xY9",
                            Dir / "Zorbula.ini.tmp-Ab3xY9"};
  for (const fs::path& Name : Stale) {
    Put(Name.string(), "");
    fs::last_write_time(Name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  TIniFile(Path, Storage).RemoveStaleTemporaries();
  EXPECT_FALSE(fs::exists(Stale[0]));
  EXPECT_TRUE(fs::exists(Stale[1]));
}

TEST_F(TIniFileTest, FailedWriteRaisesAndLeavesEverythingAsItWas) {
  alarm(60);
  const std::string RegularFile = (Dir / "plain").string();
  Put(RegularFile, "[Clock]\nAnalog=1\n");
  std::vector<std::string> Paths = MakeHostileNames();
  Paths.push_back(RegularFile + "/Zorbula.ini");
  // Taken after all the names are made, so any later difference comes from a write.
  const auto Before = Snapshot();
  for (const std::string& P : Paths) {
    SCOPED_TRACE(P);
    TIniFile Ini(P, Storage);
    try {
      Ini.WriteString("Clock", "Analog", "0");
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& E) {
      // The message names the path the caller gave, not the target a link leads to.
      EXPECT_EQ(E.Message(), "Unable to write to " + P);
    }
    // Comparing the whole folder after each name also catches a write that hit another entry or
    // left a temporary file. EXPECT_TRUE avoids printing the 4 MiB file on a failure.
    EXPECT_TRUE(Snapshot() == Before);
  }
  alarm(0);
}

// A file size limit makes the temporary file's write fail part-way, as a full
// disk would, even for root.
TEST_F(TIniFileTest, WriteFailingPartWayKeepsTheOriginalAndNoTemporaryFile) {
  // The text has 4114 bytes, well over the limit of 1024 set below, so a write of the changed text
  // cannot finish.
  const std::string Before = "[Clock]\nAnalog=1\n" + std::string(4096, ';') + "\n";
  Put(Path, Before);
  TIniFile Ini(Path, Storage);
  // Only noted while the limit is in force and checked after the block, once Limit is gone.
  bool Raised = false;
  {
    TFileSizeLimit Limit(1024);
    ASSERT_TRUE(Limit.Set());
    try {
      Ini.WriteString("Clock", "Analog", "0");
    } catch (const EIniFileException& E) {
      Raised = E.Message() == "Unable to write to " + Path;
    }
  }
  EXPECT_TRUE(Raised);
  EXPECT_TRUE(Get(Path) == Before);
  EXPECT_EQ(DirEntries(), std::vector<std::string>{Path});
}

}  // namespace
