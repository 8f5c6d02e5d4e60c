#pragma once

#include <string>

// The program's message catalogs, in the user's language as gettext decides
// it from LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
class TextCatalog {
 public:
  // Takes the catalogs from Folder (<language>/LC_MESSAGES/zorbula.mo). Only
  // the messages' category follows the user's locale: numbers, the date and
  // the time the clock shows keep their own forms.
  static void Open(const std::string& Folder);
};
