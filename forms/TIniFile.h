#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "forms/Exception.h"
#include "forms/ITextFileStorage.h"

// Raised when the settings file cannot be written.
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

// A settings file read and written one key at a time, with no cache: every
// read takes the file's whole text from its storage, every write replaces the
// file there at once.
class TIniFile {
 public:
  TIniFile(std::string FileName, ITextFileStorage& Storage);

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
  // Writes keys of one section in one replacement of the file, with the
  // text that writing them one after the other gives: a kill can never leave
  // some of them new and the others old.
  void WriteIntegers(std::string_view Section,
                     std::initializer_list<std::pair<std::string_view, int>> Values);

  // Removes temporary files that writes beside the settings file left behind
  // when the program was killed between writing and renaming them.
  void RemoveStaleTemporaries();

 private:
  void Replace(const std::function<void(std::string& Text)>& Change);

  std::string FFileName;
  ITextFileStorage& FStorage;
};
