#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

// A fresh, empty folder for the running test, named after the test and the
// process, so that test programs run side by side never share files. A
// parameterised test's name holds a slash, which would make the folder the
// child of one that removing the folder leaves behind.
inline std::filesystem::path FreshTestFolder(const std::string& Prefix) {
  namespace fs = std::filesystem;
  std::string Name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(Name.begin(), Name.end(), '/', '-');
  const fs::path Folder = fs::temp_directory_path() /
                          ("zorbula-" + Prefix + "-" + std::to_string(::getpid()) + "-" + Name);
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  return Folder;
}

// Removes a test's folder when the test ends, passed or failed, for tests
// that have no fixture to do it.
class TFolderRemover {
 public:
  explicit TFolderRemover(std::filesystem::path Folder) : FFolder(std::move(Folder)) {}
  ~TFolderRemover() {
    std::error_code Ignored;
    std::filesystem::remove_all(FFolder, Ignored);
  }
  TFolderRemover(const TFolderRemover&) = delete;
  TFolderRemover& operator=(const TFolderRemover&) = delete;

 private:
  std::filesystem::path FFolder;
};
