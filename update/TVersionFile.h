#pragma once

#include <string>
#include <string_view>

#include "forms/ITextFileStorage.h"

// What the update server's version file offers: read once from the local
// copy, from the section named after the program.
class TVersionFile {
 public:
  TVersionFile(const std::string& FileName, std::string_view Section, ITextFileStorage& Storage);

  // -1 when the file, the section or the key is missing.
  double Version() const { return FVersion; }
  // The installer's file name, empty when missing.
  const std::string& File1() const { return FFile1; }

  // Reads a version text as a number in one fixed form: blanks, a sign,
  // digits, "." and digits, an exponent. Text that is not such a number
  // counts up to where it stops being one; nothing numeric at all reads as 0.
  static double ParseVersion(std::string_view Text);

 private:
  double FVersion;
  std::string FFile1;
};
