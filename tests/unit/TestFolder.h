#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A fresh, empty folder for the running test, named after the test and the
// process, so that test programs run side by side never share files.
inline std::filesystem::path FreshTestFolder(const std::string& Prefix) {
  namespace fs = std::filesystem;
  const fs::path Folder =
      fs::temp_directory_path() / ("zorbula-" + Prefix + "-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(Folder);
  fs::create_directories(Folder);
  return Folder;
}
