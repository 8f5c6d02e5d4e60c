#include "forms/TIniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class TIniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Template = (fs::temp_directory_path() / "zorbula-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Dir = Template;
    Path = (Dir / "Zorbula.ini").string();
  }
  void TearDown() override { fs::remove_all(Dir); }

  static void Put(const std::string& Name, const std::string& Bytes) {
    std::ofstream(Name, std::ios::binary) << Bytes;
  }
  static std::string Get(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
  }
  std::vector<std::string> DirEntries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Dir)) Names.push_back(Entry.path().string());
    return Names;
  }

  fs::path Dir;
  std::string Path;
};

TEST_F(TIniFileTest, ReadStringFindsKeysByTheLineRules) {
  struct Case {
    const char* Name;
    std::string File;
    std::string Expected;
  };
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
  };
  const TIniFile Ini(Path);
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Put(Path, C.File);
    EXPECT_EQ(Ini.ReadString("Clock", "Style", "dflt"), C.Expected);
  }
}

TEST_F(TIniFileTest, UnreadableFileReadsDefaults) {
  const std::string RegularFile = (Dir / "plain").string();
  Put(RegularFile, "[Clock]\nAnalog=1\n");
  const std::string Paths[] = {Path, (Dir / "missing" / "Zorbula.ini").string(), Dir.string(),
                               RegularFile + "/Zorbula.ini"};
  for (const std::string& P : Paths) {
    SCOPED_TRACE(P);
    const TIniFile Ini(P);
    EXPECT_EQ(Ini.ReadString("Clock", "Analog", "dflt"), "dflt");
    EXPECT_EQ(Ini.ReadInteger("Clock", "Analog", 42), 42);
    EXPECT_TRUE(Ini.ReadBool("Clock", "Analog", true));
  }
}

TEST_F(TIniFileTest, ReadIntegerParsesDecimalAndHexOrYieldsDefault) {
  struct Case {
    const char* Text;
    int Expected;
  };
  constexpr int Default = 7;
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
  };
  std::string File = "[Clock]\n";
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    File += "K" + std::to_string(I) + "=" + Cases[I].Text + "\n";
  }
  Put(Path, File);
  const TIniFile Ini(Path);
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
  const Case Cases[] = {
      {"1", false, true},    {"2", false, true}, {"-1", false, true},
      {"$10", false, true},  {"0", true, false}, {"yes", true, true},
      {"yes", false, false}, {"", true, true},   {"true", false, false},
  };
  const TIniFile Ini(Path);
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + (C.Default ? " default true" : " default false"));
    Put(Path, std::string("[Wecker]\nAktiv=") + C.Text + "\n");
    EXPECT_EQ(Ini.ReadBool("Wecker", "Aktiv", C.Default), C.Expected);
  }
}

TEST_F(TIniFileTest, ReadStringKeepsAtMost2047Characters) {
  const std::string Exact(2047, 'a');
  const std::string Long = std::string(2047, 'b') + "cdef";
  Put(Path, "[S]\nExact=" + Exact + "\nLong=" + Long + "\n");
  const TIniFile Ini(Path);
  EXPECT_EQ(Ini.ReadString("S", "Exact", ""), Exact);
  EXPECT_EQ(Ini.ReadString("S", "Long", ""), std::string(2047, 'b'));
}

TEST_F(TIniFileTest, BinaryGarbageAndHugeLinesAreReadAndKept) {
  std::string Garbage(10 * 1024 * 1024, '\0');
  for (std::size_t I = 0; I < Garbage.size(); ++I) {
    Garbage[I] = static_cast<char>(I * 31 % 251);
    if (Garbage[I] == '\n') Garbage[I] = '\0';
  }
  const std::string Before = std::string("\0\xff\xfe[\x01]\n", 7) + Garbage +
                             "\n[Clock]\nBig=" + Garbage + "\nStyle=Mini\n" + Garbage;
  Put(Path, Before);
  TIniFile Ini(Path);
  EXPECT_EQ(Ini.ReadString("Clock", "Style", "dflt"), "Mini");
  EXPECT_EQ(Ini.ReadString("Clock", "Big", ""), Garbage.substr(0, 2047));
  EXPECT_EQ(Ini.ReadInteger("Clock", "Big", 5), 5);

  Ini.WriteString("Clock", "Style", "Taskbar");
  std::string Expected = Before;
  Expected.replace(Expected.find("Style=Mini"), 10, "Style=Taskbar");
  EXPECT_TRUE(Get(Path) == Expected);
}

TEST_F(TIniFileTest, WriteReplacesTheValueAndKeepsEveryOtherByte) {
  const std::string Before =
      "; Zorbula\r\n\r\n[Clock]\r\n  analog \t= 1 \r\nStyle=Mini\r\nLF only line\n"
      "\x01garbage\r\n\r\n[Wecker]\r\nStunde=07";
  Put(Path, Before);
  TIniFile Ini(Path);
  Ini.WriteString("CLOCK", "Analog", "0");
  Ini.WriteString("wecker", "STUNDE", "08");
  EXPECT_EQ(Get(Path),
            "; Zorbula\r\n\r\n[Clock]\r\nanalog=0\r\nStyle=Mini\r\nLF only line\n"
            "\x01garbage\r\n\r\n[Wecker]\r\nStunde=08");
}

TEST_F(TIniFileTest, WriteCreatesFileSectionOrKey) {
  struct Case {
    const char* Name;
    std::optional<std::string> Before;
    std::string Value;
    std::string After;
  };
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
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::remove(Path);
    if (C.Before) Put(Path, *C.Before);
    TIniFile Ini(Path);
    Ini.WriteString("Clock", "Analog", C.Value);
    EXPECT_EQ(Get(Path), C.After);
    EXPECT_EQ(DirEntries(), std::vector<std::string>{Path});
  }
}

TEST_F(TIniFileTest, WriteIntegerAndBoolWriteDecimalAndDigits) {
  TIniFile Ini(Path);
  Ini.WriteInteger("Clock", "UhrposX", -123);
  Ini.WriteBool("Clock", "Analog", true);
  Ini.WriteBool("Wecker", "Aktiv", false);
  EXPECT_EQ(Get(Path), "[Clock]\nUhrposX=-123\nAnalog=1\n[Wecker]\nAktiv=0\n");
  EXPECT_EQ(Ini.ReadInteger("Clock", "UhrposX", 0), -123);
}

TEST_F(TIniFileTest, EveryReadSeesTheFileAsItIsNow) {
  TIniFile Writer(Path);
  const TIniFile Reader(Path);
  Writer.WriteString("Clock", "Style", "Mini");
  EXPECT_EQ(Reader.ReadString("Clock", "Style", ""), "Mini");
  Put(Path, "[Clock]\nStyle=Taskbar\n");
  EXPECT_EQ(Writer.ReadString("Clock", "Style", ""), "Taskbar");
}

TEST_F(TIniFileTest, WriteKeepsTheFileMode) {
  Put(Path, "[Clock]\nAnalog=1\n");
  fs::permissions(Path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TIniFile(Path).WriteBool("Clock", "Analog", false);
  EXPECT_EQ(fs::status(Path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TIniFileTest, FailedWriteRaisesAndLeavesEverythingAsItWas) {
  // A link to itself exists but cannot be opened, even by root; writing must
  // not take it for a missing file and replace it.
  const std::string RegularFile = (Dir / "plain").string();
  const std::string Loop = (Dir / "loop.ini").string();
  Put(RegularFile, "[Clock]\nAnalog=1\n");
  fs::create_symlink("loop.ini", Loop);
  const std::string Paths[] = {(Dir / "missing" / "Zorbula.ini").string(),
                               RegularFile + "/Zorbula.ini", Dir.string(), Loop};
  for (const std::string& P : Paths) {
    SCOPED_TRACE(P);
    TIniFile Ini(P);
    try {
      Ini.WriteString("Clock", "Analog", "0");
      ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& E) {
      EXPECT_EQ(E.Message(), "Unable to write to " + P);
    }
    EXPECT_EQ(Get(RegularFile), "[Clock]\nAnalog=1\n");
    EXPECT_TRUE(fs::is_symlink(Loop));
    EXPECT_THAT(DirEntries(), ::testing::UnorderedElementsAre(RegularFile, Loop));
  }
}

// A file size limit makes the temporary file's write fail part-way, as a full
// disk would, even for root.
TEST_F(TIniFileTest, WriteFailingPartWayKeepsTheOriginalAndNoTemporaryFile) {
  const std::string Before = "[Clock]\nAnalog=1\n" + std::string(4096, ';') + "\n";
  Put(Path, Before);
  TIniFile Ini(Path);
  rlimit Saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
  const auto SavedHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit Small = Saved;
  Small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  bool Raised = false;
  try {
    Ini.WriteString("Clock", "Analog", "0");
  } catch (const EIniFileException& E) {
    Raised = E.Message() == "Unable to write to " + Path;
  }
  setrlimit(RLIMIT_FSIZE, &Saved);
  std::signal(SIGXFSZ, SavedHandler);
  EXPECT_TRUE(Raised);
  EXPECT_TRUE(Get(Path) == Before);
  EXPECT_EQ(DirEntries(), std::vector<std::string>{Path});
}

}  // namespace
