#pragma once

#include <functional>
#include <string>

// Where small text files such as the settings file live: each read takes
// the whole text, each change replaces the whole file at once. The real one
// keeps them on disk (platform/os); tests keep them in memory.
class ITextFileStorage {
 public:
  virtual ~ITextFileStorage() = default;
  // The file's whole text; empty where it is missing, no regular file, too
  // large to be one of ours, or unreadable.
  virtual std::string Read(const std::string& FileName) const = 0;
  // Gives Change the file's whole text (empty where it is missing) and puts
  // what Change made of it in the file's place in one step, so that a crash
  // never leaves half of it. False, with the file as it was, where the file
  // cannot be read whole or written.
  virtual bool Replace(const std::string& FileName,
                       const std::function<void(std::string& Text)>& Change) = 0;
  // Removes what replacements beside the file left behind when the program
  // was killed before they were done.
  virtual void RemoveStaleTemporaries(const std::string& FileName) = 0;
};
