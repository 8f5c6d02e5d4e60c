// The watch on a file's folder, with the test playing the event loop: each
// change of the folder is followed by the callbacks of the handles it made
// readable, as the loop would run them.
#include "platform/os/InotifyFileWatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/unit/TestFolder.h"
#include "tests/unit/TickPlatform.h"

namespace fs = std::filesystem;

namespace {

class FileWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("watch");
    std::ofstream(Folder / "UTC") << "TZif";
    std::ofstream(Folder / "Berlin") << "TZif";
    fs::create_symlink("UTC", Folder / "localtime");
  }
  void TearDown() override { fs::remove_all(Folder); }

  // Runs the callbacks of readable handles until none is readable; how many
  // times the watch's callback ran meanwhile.
  int ChangesSeen() {
    const int Before = Changes;
    for (int I = 0; I < 100 && Platform.RunHandOff(std::chrono::milliseconds(0)); ++I) {
    }
    return Changes - Before;
  }

  TickPlatform Platform{true};
  fs::path Folder;
  int Changes = 0;
};

TEST_F(FileWatch, SeesEveryWayTheFileIsChangedAndNothingElse) {
  InotifyFileWatch Watch(Platform, (Folder / "localtime").string(), [this] { ++Changes; });
  ASSERT_TRUE(Watch.Watching());
  const fs::path File = Folder / "localtime";
  struct Case {
    const char* Name;
    std::function<void()> Change;
    int Seen;
  };
  const Case Cases[] = {
      {"a new link renamed over it, as ln -sfn does",
       [&] {
         fs::create_symlink("Berlin", Folder / "localtime.new");
         fs::rename(Folder / "localtime.new", File);
       },
       1},
      {"removed", [&] { fs::remove(File); }, 1},
      {"made as a file", [&] { std::ofstream(File) << "TZif"; }, 1},
      {"written again", [&] { std::ofstream(File, std::ios::app) << "2"; }, 1},
      {"its mode changed", [&] { chmod(File.c_str(), 0600); }, 1},
      {"renamed away", [&] { fs::rename(File, Folder / "localtime.old"); }, 1},
      {"another file written", [&] { std::ofstream(Folder / "Berlin") << "TZif2"; }, 0},
      {"a name it begins made and removed",
       [&] {
         std::ofstream(Folder / "localtime.dpkg-new") << "TZif";
         fs::remove(Folder / "localtime.dpkg-new");
       },
       0},
      {"a folder made beside it", [&] { fs::create_directory(Folder / "zoneinfo"); }, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Change();
    EXPECT_EQ(ChangesSeen(), C.Seen);
  }
}

// The name a link, as /etc/localtime is: the file it leads to, through
// more links and other folders, is watched too, and the watch moves with the
// links when they are turned.
TEST_F(FileWatch, FollowsTheFileTheLinkLeadsToWhereverItIsTurned) {
  const fs::path Asia = Folder / "zones" / "Asia";
  const fs::path Europe = Folder / "zones" / "Europe";
  fs::create_directories(Asia);
  fs::create_directories(Europe);
  std::ofstream(Asia / "Tokyo") << "TZif";
  std::ofstream(Europe / "Berlin") << "TZif";
  const fs::path Etc = Folder / "etc";
  fs::create_directory(Etc);
  // An absolute link to a relative one, as zoneinfo's own aliases are.
  fs::create_symlink("../zones/Asia/Tokyo", Etc / "zone");
  fs::create_symlink(Etc / "zone", Etc / "localtime");
  InotifyFileWatch Watch(Platform, (Etc / "localtime").string(), [this] { ++Changes; });
  ASSERT_TRUE(Watch.Watching());
  const auto Turn = [](const fs::path& Link, const fs::path& Target) {
    fs::create_symlink(Target, Link.string() + ".new");
    fs::rename(Link.string() + ".new", Link);
  };
  const auto Replace = [](const fs::path& File) {
    std::ofstream(File.string() + ".dpkg-new") << "TZif3";
    fs::rename(File.string() + ".dpkg-new", File);
  };
  struct Case {
    const char* Name;
    std::function<void()> Change;
    int Seen;
  };
  const Case Cases[] = {
      {"the file written in place", [&] { std::ofstream(Asia / "Tokyo") << "TZif2"; }, 1},
      {"the file replaced by rename", [&] { Replace(Asia / "Tokyo"); }, 1},
      {"the file's mode changed", [&] { chmod((Asia / "Tokyo").c_str(), 0600); }, 1},
      {"another file of its folder written", [&] { std::ofstream(Europe / "Berlin") << "2"; }, 0},
      {"the link along the way turned", [&] { Turn(Etc / "zone", "../zones/Europe/Berlin"); }, 1},
      {"the file it leads to now written", [&] { std::ofstream(Europe / "Berlin") << "3"; }, 1},
      {"the file it led to before written", [&] { std::ofstream(Asia / "Tokyo") << "4"; }, 0},
      {"the first link turned to a file", [&] { Turn(Etc / "localtime", Asia / "Tokyo"); }, 1},
      {"that file replaced by rename", [&] { Replace(Asia / "Tokyo"); }, 1},
      {"the links left behind changed",
       [&] {
         Turn(Etc / "zone", "../zones/Asia/Tokyo");
         std::ofstream(Europe / "Berlin") << "5";
       },
       0},
      {"the first link made a file",
       [&] {
         std::ofstream(Etc / "localtime.new") << "TZif";
         fs::rename(Etc / "localtime.new", Etc / "localtime");
       },
       1},
      {"the file it led to last written", [&] { std::ofstream(Asia / "Tokyo") << "6"; }, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Change();
    EXPECT_EQ(ChangesSeen(), C.Seen);
  }
}

// A loop of links ends nowhere: the names on it are watched up to the
// bound, and the watch still sees its own name change.
TEST_F(FileWatch, ALoopOfLinksIsFollowedNoFurtherThanTheBound) {
  const fs::path File = Folder / "localtime";
  fs::remove(File);
  fs::create_symlink("loop", File);
  fs::create_symlink("localtime", Folder / "loop");
  InotifyFileWatch Watch(Platform, File.string(), [this] { ++Changes; });
  ASSERT_TRUE(Watch.Watching());
  std::ofstream(Folder / "loop.new") << "TZif";
  fs::rename(Folder / "loop.new", Folder / "loop");
  EXPECT_EQ(ChangesSeen(), 1);
  fs::remove(File);
  EXPECT_EQ(ChangesSeen(), 1);
}

TEST(FileWatchAlone, WatchesNothingWhereNothingCanBeWatched) {
  {
    TickPlatform Loop(true);
    InotifyFileWatch NoFolder(Loop, "/nonexistent-zorbula-folder/localtime", [] {});
    EXPECT_FALSE(NoFolder.Watching());
  }
  TickPlatform WithoutLoop(false);
  InotifyFileWatch NoLoop(WithoutLoop, (fs::temp_directory_path() / "localtime").string(), [] {});
  EXPECT_FALSE(NoLoop.Watching());
}

}  // namespace
