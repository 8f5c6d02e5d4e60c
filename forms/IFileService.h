#pragma once

#include <string>

// The few file operations of work that is no settings file: whether a file
// is there, removing it, making a folder, and fresh temporary files. The real
// one works on disk (platform/os); tests keep the files in memory.
class IFileService {
 public:
  virtual ~IFileService() = default;
  // False for an empty name and where nothing of that name can be seen.
  virtual bool Exists(const std::string& FileName) = 0;
  // A file that is not there is no error.
  virtual void Remove(const std::string& FileName) = 0;
  // Makes Folder and any missing folders above it, private to the user.
  // False when it is not there afterwards.
  virtual bool MakeFolder(const std::string& Folder) = 0;
  // A fresh, empty file of our own in the temporary folder, its name ending
  // in Suffix. Raises Exception ("Cannot create file <name>") where none can
  // be made.
  virtual std::string CreateTemporary(const std::string& Suffix) = 0;
};
