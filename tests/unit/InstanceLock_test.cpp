#include "platform/os/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestFolder.h"

namespace fs = std::filesystem;

TEST(InstanceLock, PathForDisplayNamesAndSocketPaths) {
  struct Case {
    const char* Runtime;
    const char* Display;
    const char* Expected;
  } Cases[] = {
      {"/run/user/1000", "wayland-1", "/run/user/1000/zorbula-wayland-1.lock"},
      {"/run/user/1000/", "wayland-1", "/run/user/1000/zorbula-wayland-1.lock"},
      // libwayland's default when the name is empty.
      {"/run/user/1000", "", "/run/user/1000/zorbula-wayland-0.lock"},
      // A socket given by its path stays apart from one of the same name
      // elsewhere, and never names a file outside the runtime folder.
      {"/run/user/1000", "/tmp/a/wayland-0", "/run/user/1000/zorbula-_tmp_a_wayland-0.lock"},
      {"/run/user/1000", "../../etc/x", "/run/user/1000/zorbula-.._.._etc_x.lock"},
      // Without an absolute runtime folder nothing is known.
      {"", "wayland-0", ""},
      {"run/user", "wayland-0", ""},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(InstanceLock::PathFor(C.Runtime, C.Display), C.Expected)
        << C.Runtime << " " << C.Display;
}

TEST(InstanceLock, SecondTakerFindsTheFirstUntilItEnds) {
  const fs::path Folder = FreshTestFolder("lock");
  const TFolderRemover Remover(Folder);
  const std::string Path = (Folder / "zorbula-wayland-0.lock").string();
  {
    InstanceLock First;
    ASSERT_EQ(First.Take(Path), InstanceLock::TResult::Taken);
    EXPECT_EQ(First.Take(Path), InstanceLock::TResult::Taken);
    InstanceLock Second;
    EXPECT_EQ(Second.Take(Path), InstanceLock::TResult::Held);
    // Another process, as a second start is.
    const pid_t Child = fork();
    if (Child == 0) {
      InstanceLock Other;
      _exit(Other.Take(Path) == InstanceLock::TResult::Held ? 0 : 1);
    }
    int Status = -1;
    waitpid(Child, &Status, 0);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  }
  InstanceLock Later;
  EXPECT_EQ(Later.Take(Path), InstanceLock::TResult::Taken);
}

TEST(InstanceLock, NoLockThroughALinkAFolderOrAMissingFolder) {
  const fs::path Folder = FreshTestFolder("lock");
  const TFolderRemover Remover(Folder);
  std::ofstream(Folder / "target") << "keep";
  fs::create_symlink(Folder / "target", Folder / "link.lock");
  fs::create_directory(Folder / "dir.lock");
  for (const fs::path& P :
       {Folder / "link.lock", Folder / "dir.lock", Folder / "gone" / "x.lock"}) {
    InstanceLock Lock;
    EXPECT_EQ(Lock.Take(P.string()), InstanceLock::TResult::Unavailable) << P;
  }
  InstanceLock Lock;
  EXPECT_EQ(Lock.Take(""), InstanceLock::TResult::Unavailable);
  // The file a link pointed at is left as it was.
  std::ifstream In(Folder / "target");
  std::string Text;
  In >> Text;
  EXPECT_EQ(Text, "keep");
}
