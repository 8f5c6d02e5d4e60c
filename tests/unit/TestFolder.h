#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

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
