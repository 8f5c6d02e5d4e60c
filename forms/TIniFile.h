#pragma once

#include <string>
#include <string_view>

#include "forms/Exception.h"

// Raised when the settings file cannot be written.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// A settings file read and written one key at a time, with no cache: every
// read opens the file, every write replaces it at once.
class TIniFile {
 public:
  explicit TIniFile(std::string FileName);

  const std::string& FileName() const { return FFileName; }

  std::string ReadString(std::string_view Section, std::string_view Ident,
                         std::string_view Default) const;
  int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
  bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
  // Whether the key holds a value, empty or not: a read of it would not
  // yield the caller's default.
  bool ValueExists(std::string_view Section, std::string_view Ident) const;

  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
  void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);

  // Removes temporary files that writes beside the settings file left behind
  // when the program was killed between writing and renaming them. Files young
  // enough to belong to a write still under way are left alone.
  void RemoveStaleTemporaries();

 private:
  std::string FFileName;
};
