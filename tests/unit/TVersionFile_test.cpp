/*
 * Checks how a version text becomes a number and how version and file name are read from one
 * section of an INI-like text. The number test calls the static parser directly; the section tests
 * put a text into a fake storage and construct a TVersionFile over it.
 */
#include "update/TVersionFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FakeTextFileStorage.h"

namespace {

TEST(VersionNumber, ReadsTheFixedFormAndTheLongestNumericPrefix) {
  struct Case {
    const char* Text;
    double Value;
  };
  const Case Cases[] = {
      {"2", 2},
      {"2.0", 2},
      {"2.01", 2.01},
      {"10", 10},
      {"-1", -1},
      {"", 0},
      {"  +2.5", 2.5},
      {"\t3", 3},
      {".5", 0.5},
      {"7.", 7},
      {"1e1", 10},
      {"2.5E-1", 0.25},
      {"2,1", 2},
      {"2.1beta", 2.1},
      {"1e", 1},
      {"1e+", 1},
      {"3.0.1", 3},
      {"v3", 0},
      {".", 0},
      {"-", 0},
      {"garbage", 0},
      {"1e999", HUGE_VAL},
      {"-1e999", -HUGE_VAL},
      {"1e-999", 0},
      {"0x10", 0},
      {"inf", 0},
      {"nan", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    // Compared exactly. Text that holds no number gives 0, not the -1 that stands for a missing
    // version below.
    EXPECT_EQ(TVersionFile::ParseVersion(C.Text), C.Value);
  }
}

class VersionFile : public ::testing::Test {
 protected:
  TVersionFile Read(const std::string& Text) {
    // Replaces the text of an earlier call, so a loop can read one text after another.
    Storage.Files[Name] = Text;
    return TVersionFile(Name, "Zorbula", Storage);
  }
  const std::string Name = "/prog/versions.tmp";
  FakeTextFileStorage Storage;
};

TEST_F(VersionFile, ReadsTheProgramsSectionOnly) {
  // Section and key differ in case from the name asked for, and blanks and carriage returns
  // surround the value.
  const TVersionFile V = Read(
      "[Other]\nversion=9\nfile1=other.exe\n[zorbula]\r\nVersion = 2.1 \r\nfile1=setup.exe\r\n");
  EXPECT_EQ(V.Version(), 2.1);
  EXPECT_EQ(V.File1(), "setup.exe");
}

TEST_F(VersionFile, MissingPartsReadAsNoInformation) {
  for (const char* Text : {"", "[Zorbula]\nfile1=setup.exe\n", "<html>404 Not Found</html>\n",
                           "[Other]\nversion=3\n"}) {
    SCOPED_TRACE(Text);
    EXPECT_EQ(Read(Text).Version(), -1);
  }
  EXPECT_EQ(Read("[Zorbula]\nversion=3\n").File1(), "");
  Storage.Files.clear();
  EXPECT_EQ(TVersionFile(Name, "Zorbula", Storage).Version(), -1);
}

}  // namespace
