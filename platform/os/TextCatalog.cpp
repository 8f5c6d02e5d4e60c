#include "platform/os/TextCatalog.h"

#include <libintl.h>

#include <clocale>

#include "forms/Translate.h"

void TextCatalog::Open(const std::string& Folder) {
  // Under "C" (or a locale the system lacks) gettext translates nothing, even
  // with LANGUAGE set: the clock then speaks German, its own language.
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(TextDomain, Folder.c_str());
  // The catalogs are UTF-8, as FLTK draws text, whatever the locale's
  // character set.
  bind_textdomain_codeset(TextDomain, "UTF-8");
  textdomain(TextDomain);
}
