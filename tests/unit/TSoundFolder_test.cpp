#include "alarm/TSoundFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

class SoundFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = FreshTestFolder("sounds");
    fs::create_directories(Root / "user");
    fs::create_directories(Root / "data");
  }
  void TearDown() override { fs::remove_all(Root); }
  void Touch(const fs::path& P) { std::ofstream(P) << "RIFF"; }
  std::string Folder(const char* Name) const { return (Root / Name).string() + "/"; }

  fs::path Root;
};

TEST_F(SoundFolders, UsersSoundsComeFirstAndHideInstalledOnesOfTheSameName) {
  for (const char* Name : {"Zorbula.wav", "Gong.WAV", "Bell.wav", "notes.txt"})
    Touch(Root / "data" / Name);
  for (const char* Name : {"gong.wav", "Mine.wav"}) Touch(Root / "user" / Name);
  const TSoundFolder Sounds({Folder("user"), Folder("data")});
  std::vector<std::string> Names = Sounds.Names();
  // Each folder in the order it lists its entries; only the folders' order
  // is ours to check.
  ASSERT_EQ(Names.size(), 4u);
  std::sort(Names.begin(), Names.begin() + 2);
  std::sort(Names.begin() + 2, Names.end());
  EXPECT_EQ(Names, (std::vector<std::string>{"Mine.wav", "gong.wav", "Bell.wav", "Zorbula.wav"}));

  EXPECT_EQ(Sounds.PathOf("Zorbula.wav"), Folder("data") + "Zorbula.wav");
  EXPECT_EQ(Sounds.PathOf("gong.wav"), Folder("user") + "gong.wav");
  // The installed file of exactly this name is hidden, as in the list.
  EXPECT_EQ(Sounds.PathOf("Gong.WAV"), Folder("user") + "gong.wav");
  EXPECT_EQ(Sounds.PathOf("BELL.WAV"), Folder("data") + "Bell.wav");
  // Found nowhere: the user's folder, where the missing file makes the
  // desktop's default sound play.
  EXPECT_EQ(Sounds.PathOf("Missing.wav"), Folder("user") + "Missing.wav");
}

// A stored name is a bare file name. Anything else plays the first folder
// itself, as an empty name does: no file, so the desktop's default sound,
// and never a file outside the folders.
TEST_F(SoundFolders, ANameWithAFolderPartPlaysNoFile) {
  Touch(Root / "data" / "Bell.wav");
  Touch(Root / "Outside.wav");
  const TSoundFolder Sounds({Folder("user"), Folder("data")});
  const std::vector<std::string> Names = {"",
                                          ".",
                                          "..",
                                          "../data/Bell.wav",
                                          "../Outside.wav",
                                          (Root / "Outside.wav").string(),
                                          "./Bell.wav",
                                          "Bell.wav/",
                                          std::string("Bell.wav\0/x", 11)};
  for (const std::string& Name : Names) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Sounds.PathOf(Name), Folder("user"));
  }
}

TEST(SoundNames, ExactNameFirstThenTheFirstInAnyLetterCase) {
  const std::vector<std::string> Names = {"Glocke.wav", "GLOCKE.wav", "Gong.WAV"};
  const std::pair<const char*, int> Cases[] = {
      {"GLOCKE.wav", 1}, {"Glocke.wav", 0}, {"glocke.WAV", 0},
      {"gong.wav", 2},   {"Gong", -1},      {"", -1},
  };
  for (const auto& [Name, Index] : Cases)
    EXPECT_EQ(TSoundFolder::IndexOf(Names, Name), Index) << Name;
}

TEST_F(SoundFolders, AnUnreadableFolderListsNothing) {
  Touch(Root / "data" / "Bell.wav");
  const TSoundFolder Sounds({Folder("missing"), Folder("data")});
  EXPECT_EQ(Sounds.Names(), std::vector<std::string>{"Bell.wav"});
  EXPECT_EQ(Sounds.PathOf("Bell.wav"), Folder("data") + "Bell.wav");
}

}  // namespace
