// The local zone read afresh from the file the C library takes it from:
// here a file of the test's own, named in TZ as ":/path", which the library
// reads as it reads /etc/localtime while TZ is unset.
#include "platform/os/LinuxSystemClock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

const fs::path Zones = "/usr/share/zoneinfo";
// 2024-03-05 20:05:30 UTC: 20 o'clock in UTC, 5 in Tokyo, 21 in Berlin.
constexpr std::time_t At = 1709669130;

int LocalHour() {
  std::tm Parts{};
  localtime_r(&At, &Parts);
  return Parts.tm_hour;
}

class ZoneFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Zones / "Asia/Tokyo") || !fs::exists(Zones / "Europe/Berlin"))
      GTEST_SKIP() << "the tzdata zones are missing";
    Folder = FreshTestFolder("zone");
    File = Folder / "localtime";
    if (const char* Old = std::getenv("TZ")) FOld = Old;
    Write("Etc/UTC");
    setenv("TZ", (":" + File.string()).c_str(), 1);
    tzset();
  }
  void TearDown() override {
    if (Folder.empty()) return;
    if (FOld)
      setenv("TZ", FOld->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    fs::remove_all(Folder);
  }

  // Writes a zone into the file in place, as cp does to a file that is
  // there, and gives it the same modification time each time: two copies
  // within one second.
  void Write(const char* Zone) {
    {
      std::ofstream Out(File, std::ios::binary | std::ios::trunc);
      Out << std::ifstream(Zones / Zone, std::ios::binary).rdbuf();
    }
    const timespec Times[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, File.c_str(), Times, 0), 0);
  }

  fs::path Folder;
  fs::path File;
  std::optional<std::string> FOld;
};

TEST_F(ZoneFile, IsReadAgainWhenWrittenWithinTheSecondItWasRead) {
  struct stat Before {};
  ASSERT_EQ(stat(File.c_str(), &Before), 0);
  Write("Asia/Tokyo");
  EXPECT_TRUE(LinuxSystemClock::FollowZoneFile(File.c_str()));
  EXPECT_EQ(LocalHour(), 5);
  Write("Europe/Berlin");
  EXPECT_TRUE(LinuxSystemClock::FollowZoneFile(File.c_str()));
  EXPECT_EQ(LocalHour(), 21);
  // The same inode and second all along, all the library compares.
  struct stat After {};
  ASSERT_EQ(stat(File.c_str(), &After), 0);
  EXPECT_EQ(After.st_ino, Before.st_ino);
  EXPECT_EQ(After.st_mtim.tv_sec, Before.st_mtim.tv_sec);
  EXPECT_STREQ(std::getenv("TZ"), (":" + File.string()).c_str());
}

// A name that leads to no regular file keeps the zone in use, and nothing
// opens it: the open of a FIFO would wait for a writer. A watchdog plays
// the writer, so that a reader that blocks is let go and seen.
TEST_F(ZoneFile, KeepsTheZoneInUseWhileTheNameLeadsToNoRegularFile) {
  Write("Asia/Tokyo");
  ASSERT_TRUE(LinuxSystemClock::FollowZoneFile(File.c_str()));
  const fs::path Fifo = Folder / "fifo";
  struct Case {
    const char* Name;
    std::function<void()> Make;
  };
  const Case Cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(File.c_str(), 0644), 0); }},
      {"a link to a FIFO",
       [&] {
         ASSERT_EQ(mkfifo(Fifo.c_str(), 0644), 0);
         fs::create_symlink(Fifo, File);
       }},
      {"a folder", [&] { fs::create_directory(File); }},
      {"nothing", [] {}},
      {"a link that leads nowhere", [&] { fs::create_symlink(Folder / "none", File); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::remove_all(File);
    fs::remove_all(Fifo);
    C.Make();
    std::atomic<bool> Done{false}, Opened{false};
    std::thread Watchdog([&] {
      while (!Done) {
        const int Writer = open(File.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (Writer >= 0) {
          Opened = true;
          close(Writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    const bool Read = LinuxSystemClock::FollowZoneFile(File.c_str());
    Done = true;
    Watchdog.join();
    EXPECT_FALSE(Read);
    EXPECT_FALSE(Opened);
    EXPECT_EQ(LocalHour(), 5);
  }
  fs::remove_all(File);
  Write("Europe/Berlin");
  EXPECT_TRUE(LinuxSystemClock::FollowZoneFile(File.c_str()));
  EXPECT_EQ(LocalHour(), 21);
}

// The environment stays as the user had it: TZ unset stays unset, a zone
// set stays set, and the library goes on with it.
TEST(ZoneReload, LeavesTZAsItWas) {
  std::optional<std::string> Old;
  if (const char* Set = std::getenv("TZ")) Old = Set;
  unsetenv("TZ");
  LinuxSystemClock::ReloadTimeZone();
  EXPECT_EQ(std::getenv("TZ"), nullptr);
  setenv("TZ", "JST-9", 1);
  LinuxSystemClock::ReloadTimeZone();
  EXPECT_STREQ(std::getenv("TZ"), "JST-9");
  EXPECT_EQ(LocalHour(), 5);
  if (Old)
    setenv("TZ", Old->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

}  // namespace
