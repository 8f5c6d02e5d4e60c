#include "platform/os/TextCatalog.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCatalog, GermanForGermanAndCEnglishForEveryoneElse) {
  struct Case {
    const char* Language;
    const char* Locale;
    const char* Languages;
  };
  const Case Cases[] = {
      // gettext translates nothing under C, whatever LANGUAGE says.
      {"", "C", ""},
      {"en", "C", ""},
      {"fr", "POSIX", ""},
      {"", "C.UTF-8", ""},
      // German and English users keep their choice.
      {"", "de_DE.UTF-8", ""},
      {"", "de_AT.UTF-8@euro", ""},
      {"", "en_GB.UTF-8", ""},
      {"de", "en_US.UTF-8", ""},
      {"fr:de", "fr_FR.UTF-8", ""},
      {"it:en_GB", "it_IT.UTF-8", ""},
      // Everyone else gets English after their own languages.
      {"", "fr_FR.UTF-8", "fr_FR.UTF-8:en"},
      {"", "nl_NL@euro", "nl_NL@euro:en"},
      {"pt_BR:pt", "pt_BR.UTF-8", "pt_BR:pt:en"},
      {"fr", "de_DE.UTF-8", "fr:en"},
      // Not a German name that merely starts like one.
      {"", "dsb_DE.UTF-8", "dsb_DE.UTF-8:en"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Language) + " / " + C.Locale);
    EXPECT_EQ(TextCatalog::Languages(C.Language, C.Locale), C.Languages);
  }
}

}  // namespace
