#include "platform/os/TextCatalog.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#include "forms/Translate.h"

namespace {

// "de_AT.UTF-8@euro" gives "de".
std::string_view LanguageOf(std::string_view Locale) {
  return Locale.substr(0, Locale.find_first_of("_.@"));
}

bool IsCLocale(std::string_view Locale) {
  return Locale.empty() || Locale == "C" || Locale == "POSIX" || Locale.starts_with("C.");
}

}  // namespace

std::string TextCatalog::Languages(const std::string& Language, const std::string& MessagesLocale) {
  if (IsCLocale(MessagesLocale)) return {};
  const std::string List = Language.empty() ? MessagesLocale : Language;
  std::string_view Rest = List;
  while (!Rest.empty()) {
    const std::size_t Colon = Rest.find(':');
    const std::string_view Entry = LanguageOf(Rest.substr(0, Colon));
    if (Entry == "de" || Entry == "en") return {};
    Rest = Colon == std::string_view::npos ? std::string_view() : Rest.substr(Colon + 1);
  }
  return List + ":en";
}

void TextCatalog::Open(const std::string& Folder) {
  // Under "C" (or a locale the system lacks) gettext translates nothing, even
  // with LANGUAGE set: the clock then speaks German, its own language.
  const char* Locale = std::setlocale(LC_MESSAGES, "");
  const char* Language = std::getenv("LANGUAGE");
  const std::string Languages =
      TextCatalog::Languages(Language ? Language : "", Locale ? Locale : "");
  // Programs the clock starts see the list too, as a user's own setting of
  // it would be.
  if (!Languages.empty()) setenv("LANGUAGE", Languages.c_str(), 1);
  bindtextdomain(TextDomain, Folder.c_str());
  // The catalogs are UTF-8, as FLTK draws text, whatever the locale's
  // character set.
  bind_textdomain_codeset(TextDomain, "UTF-8");
  textdomain(TextDomain);
}
