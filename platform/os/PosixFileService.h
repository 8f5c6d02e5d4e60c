#pragma once

#include "forms/IFileService.h"

// Files on disk; temporary files in the system's temporary folder, made with
// a unique name that no other program can have taken.
class PosixFileService : public IFileService {
 public:
  bool Exists(const std::string& FileName) override;
  void Remove(const std::string& FileName) override;
  bool MakeFolder(const std::string& Folder) override;
  std::string CreateTemporary(const std::string& Suffix) override;
};
