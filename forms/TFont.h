#pragma once

#include <string>

#include "forms/Types.h"

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;

// A text font. The height is the unit of record, in pixels (the em size, as
// the dialogs' layouts give it); points convert at 96 pixels per inch. The
// platform maps the name to a font it has.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = 11;
  TFontStyles Style = 0;
  TColor Color = clWindowText;

  int Size() const { return (Height * 72 + 48) / 96; }
  void SetSize(int Points) { Height = (Points * 96 + 36) / 72; }
  friend bool operator==(const TFont&, const TFont&) = default;
};
