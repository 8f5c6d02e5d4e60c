#pragma once

#include <map>
#include <string>

#include "forms/ITextFileStorage.h"

// Text files in memory, by name: what a test puts in Files is what reads
// see, and replacements land there. With FailWrites, every replacement
// fails as on a full disk and leaves the file as it was.
class FakeTextFileStorage : public ITextFileStorage {
 public:
  std::string Read(const std::string& FileName) const override {
    ++Reads;
    const auto It = Files.find(FileName);
    return It == Files.end() ? std::string() : It->second;
  }
  bool Replace(const std::string& FileName,
               const std::function<void(std::string& Text)>& Change) override {
    if (FailWrites) return false;
    std::string Text = Files[FileName];
    Change(Text);
    Files[FileName] = Text;
    ++Replacements;
    return true;
  }
  void RemoveStaleTemporaries(const std::string&) override {}

  std::map<std::string, std::string> Files;
  bool FailWrites = false;
  // How many times a file was read, whole, and replaced.
  mutable int Reads = 0;
  int Replacements = 0;
};
