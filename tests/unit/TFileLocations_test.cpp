/*
 * Checks how the program's path, the folders that exist and the environment decide where settings,
 * data, sounds and translations are looked for. The first test runs a table of cases through
 * TFileLocations::Detect with a fake system behind the probe, so none of the paths need exist on
 * the machine. The second works on a real temporary folder, because ForceFolder is judged by the
 * folders and permissions it leaves on disk.
 */
#include "forms/TFileLocations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// An aggregate, so a case can write it as nested braces: folders first, then variables. Swapping
// the members would break the table.
struct TFakeSystem {
  std::set<std::string> Folders;
  std::map<std::string, std::string> Environment;

  // Both functions keep a pointer to this object, so it must outlive the probe. Folders are
  // matched as exact text, including the slash at the end. An unset variable reads as an empty
  // string.
  TFileLocations::TProbe Probe() const {
    return {[this](const std::string& F) { return Folders.contains(F); },
            [this](const char* Name) {
              const auto It = Environment.find(Name);
              return It == Environment.end() ? std::string() : It->second;
            }};
  }
};

TEST(FileLocations, KindOfCopyDecidesWhereFilesLive) {
  struct Case {
    const char* Name;
    const char* Exe;
    TFakeSystem System;
    bool Installed;
    const char* Settings;
    const char* Data;
    const char* Locale;
  };
  const std::map<std::string, std::string> Home{{"HOME", "/home/ute"}};
  // A copy counts as installed when share/zorbula/ exists beside the program's own folder:
  // /usr/bin/zorbula leads to /usr/share/zorbula/. A bare /media/share/ is not enough. HOME and
  // XDG_CONFIG_HOME appear with and without a slash at the end, and the result has a single one
  // either way.
  const Case Cases[] = {
      {"portable copy",
       "/home/ute/zorbula/zorbula",
       {{}, Home},
       false,
       "/home/ute/zorbula/",
       "/home/ute/zorbula/",
       "/home/ute/zorbula/locale/"},
      // Its saves fail and say so, as they do beside any program.
      {"portable copy on a read-only medium",
       "/media/cd/zorbula",
       {{"/media/share/"}, Home},
       false,
       "/media/cd/",
       "/media/cd/",
       "/media/cd/locale/"},
      {"system copy",
       "/usr/bin/zorbula",
       {{"/usr/share/zorbula/"}, Home},
       true,
       "/home/ute/.config/zorbula/",
       "/usr/share/zorbula/",
       "/usr/share/locale/"},
      {"system copy run by root",
       "/usr/bin/zorbula",
       {{"/usr/share/zorbula/"}, {{"HOME", "/root"}}},
       true,
       "/root/.config/zorbula/",
       "/usr/share/zorbula/",
       "/usr/share/locale/"},
      {"copy installed into the user's own prefix",
       "/home/ute/.local/bin/zorbula",
       {{"/home/ute/.local/share/zorbula/"}, Home},
       true,
       "/home/ute/.config/zorbula/",
       "/home/ute/.local/share/zorbula/",
       "/home/ute/.local/share/locale/"},
      {"configuration home set",
       "/usr/bin/zorbula",
       {{"/usr/share/zorbula/"}, {{"HOME", "/home/ute"}, {"XDG_CONFIG_HOME", "/srv/cfg/"}}},
       true,
       "/srv/cfg/zorbula/",
       "/usr/share/zorbula/",
       "/usr/share/locale/"},
      {"relative configuration home is ignored",
       "/usr/bin/zorbula",
       {{"/usr/share/zorbula/"}, {{"HOME", "/home/ute/"}, {"XDG_CONFIG_HOME", "cfg"}}},
       true,
       "/home/ute/.config/zorbula/",
       "/usr/share/zorbula/",
       "/usr/share/locale/"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TFileLocations Files = TFileLocations::Detect(C.Exe, C.System.Probe());
    EXPECT_EQ(Files.Installed, C.Installed);
    // parent_path drops the slash at the end, while the folders in TFileLocations carry one.
    EXPECT_EQ(Files.ProgramFolder, fs::path(C.Exe).parent_path().string() + "/");
    EXPECT_EQ(Files.SettingsFolder, C.Settings);
    EXPECT_EQ(Files.DataFolder, C.Data);
    // The vectors are compared in order, so settings must come before data. In a portable copy
    // both are the same folder, which is listed once.
    const std::vector<std::string> Sounds = C.Installed
                                                ? std::vector<std::string>{C.Settings, C.Data}
                                                : std::vector<std::string>{C.Settings};
    EXPECT_EQ(Files.SoundFolders, Sounds);
    EXPECT_EQ(Files.LocaleFolder, C.Locale);
  }
}

class FileLocationsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = FreshTestFolder("files");
    fs::create_directories(Root / "user");
    fs::create_directories(Root / "data");
  }
  void TearDown() override { fs::remove_all(Root); }
  // The temporary stream is closed at the end of the statement, so the file is on disk when this
  // returns.
  void Touch(const fs::path& P) { std::ofstream(P) << "RIFF"; }

  fs::path Root;
};

TEST_F(FileLocationsOnDisk, ForceFolderMakesMissingFoldersPrivately) {
  // None of the three levels exists yet, so one call has to make them all.
  const fs::path Deep = Root / "home" / ".config" / "zorbula";
  ASSERT_TRUE(ForceFolder(Deep.string() + "/"));
  EXPECT_TRUE(fs::is_directory(Deep));
  // The mask leaves out the set-group-ID bit, which a new folder can inherit from its parent. What
  // remains must be 0700.
  EXPECT_EQ(fs::status(Deep).permissions() & fs::perms::all, fs::perms::owner_all);
  // A folder that is already there counts as success, so callers need not check first.
  EXPECT_TRUE(ForceFolder(Deep.string() + "/"));
  // A file in the way is no folder.
  Touch(Root / "file");
  EXPECT_FALSE(ForceFolder((Root / "file" / "zorbula").string() + "/"));
  EXPECT_FALSE(fs::exists(Root / "file" / "zorbula"));
}

}  // namespace
