#pragma once

#include <map>
#include <string>
#include <vector>

#include "forms/Exception.h"
#include "forms/IFileService.h"

// Files in memory, in a map it shares with a FakeTextFileStorage (and an
// in-memory FakeHttpClient), so that what one writes the others see. Records
// the folders made and the temporary files handed out; with NoTemporaries,
// none can be made, as in a full temporary folder.
class FakeFileService : public IFileService {
 public:
  explicit FakeFileService(std::map<std::string, std::string>& Files) : Files(Files) {}

  bool Exists(const std::string& FileName) override {
    return !FileName.empty() && Files.contains(FileName);
  }
  void Remove(const std::string& FileName) override { Files.erase(FileName); }
  bool MakeFolder(const std::string& Folder) override {
    Folders.push_back(Folder);
    return true;
  }
  std::string CreateTemporary(const std::string& Suffix) override {
    if (NoTemporaries) throw Exception("Cannot create file /tmp/zorbula-XXXXXX" + Suffix);
    const std::string Name = "/tmp/zorbula-" + std::to_string(Temporaries.size() + 1) + Suffix;
    Files[Name].clear();
    Temporaries.push_back(Name);
    return Name;
  }

  std::map<std::string, std::string>& Files;
  bool NoTemporaries = false;
  std::vector<std::string> Folders;
  std::vector<std::string> Temporaries;
};
