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

  // The program's texts are German, and English is for everyone else: the
  // list of languages gettext should try (LANGUAGE's form), given LANGUAGE
  // and the locale of the messages' category, or empty to leave the user's
  // choice as it stands. A German or English user, and the "C" locale (in
  // which gettext translates nothing), keep theirs; any other language is
  // followed by English, which its own catalog, where there is one, comes
  // before.
  static std::string Languages(const std::string& Language, const std::string& MessagesLocale);
};
