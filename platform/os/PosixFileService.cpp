/*
 * Works on files by name and keeps no state between calls; a temporary stays on disk until it is
 * removed by name.
 */
#include "platform/os/PosixFileService.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "forms/Exception.h"
#include "forms/TFileLocations.h"

bool PosixFileService::Exists(const std::string& FileName) {
  std::error_code Error;
  // With Error passed, a failed lookup reads as false instead of throwing.
  return !FileName.empty() && std::filesystem::exists(FileName, Error);
}

void PosixFileService::Remove(const std::string& FileName) {
  std::remove(FileName.c_str());
}

bool PosixFileService::MakeFolder(const std::string& Folder) {
  return ForceFolder(Folder);
}

std::string PosixFileService::CreateTemporary(const std::string& Suffix) {
  std::string Name =
      (std::filesystem::temp_directory_path() / ("zorbula-XXXXXX" + Suffix)).string();
  // Fills in the X's in place; the length, 4 for ".wav", tells it where they end.
  const int Fd = mkstemps(Name.data(), static_cast<int>(Suffix.size()));
  if (Fd < 0) throw Exception("Cannot create file " + Name);
  close(Fd);
  return Name;
}
