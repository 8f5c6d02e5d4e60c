#pragma once

// The program's texts are German, and German they stay where no catalog
// speaks the user's language: German desktops, the "C" locale, a copy
// without its catalogs. Elsewhere the catalog of the text domain "zorbula"
// gives each text in the user's language.

// The text domain the catalogs are named after (zorbula.mo).
inline constexpr const char* TextDomain = "zorbula";

// German in the user's language: the catalog's entry for German, or German
// itself where the catalog has none. An empty text stays empty (the catalog
// keeps its own header there).
const char* Tr(const char* German);

// Marks a German text for the catalog where it stands in a table, so that
// it is translated when the table is used (by Tr) rather than where it is
// written.
constexpr const char* TrNoop(const char* German) {
  return German;
}
