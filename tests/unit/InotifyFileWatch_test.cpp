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
