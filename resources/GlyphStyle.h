#pragma once

#include "forms/Types.h"

// The colours and index layout shared by the two glyph sheets. Both sheets hold
// the six display styles one after another; each glyph is fully opaque and
// carries its style's panel colour as background, so that an empty cell and an
// unlit digit position look the same.

enum TGlyphStyle { gsLedGreen, gsLedRed, gsLcdLit, gsLcd, gsLedMatrix, gsFlip };
constexpr int GlyphStyleCount = 6;

struct TGlyphColors {
  TColor Panel;
  TColor Ink;
};

inline constexpr TGlyphColors GlyphColors[GlyphStyleCount] = {
    {clBlack, RGB(0, 255, 0)},      // green LED
    {clBlack, RGB(255, 0, 0)},      // red LED
    {RGB(0, 255, 255), clBlack},    // lit LCD
    {RGB(100, 145, 102), clBlack},  // plain LCD
    {clBlack, RGB(0, 255, 255)},    // LED dot matrix
    {clBlack, RGB(255, 255, 255)},  // flip digits
};

// The plain LCD's segments cast this shadow on the grey-green glass.
constexpr TColor LcdShadowColor = RGB(57, 74, 57);
// The seam across a flip digit.
constexpr TColor FlipSplitColor = RGB(112, 112, 112);
// Separator cells are shown only in their leftmost columns; the rest of the
// cell is this filler, which no cell ever shows.
constexpr TColor LargeFillerColor = RGB(156, 189, 205);
constexpr TColor SmallFillerColor = RGB(213, 213, 205);

constexpr int LargeGlyphWidth = 16;
constexpr int LargeGlyphHeight = 27;
constexpr int LargeGlyphCount = 66;
constexpr int LargeColonColumns = 3;

constexpr int SmallGlyphWidth = 5;
constexpr int SmallGlyphHeight = 9;
constexpr int SmallGlyphCount = 84;
constexpr int SmallSeparatorColumns = 1;

// Digits only, for the smallest tray slots.
constexpr int TinyGlyphWidth = 3;
constexpr int TinyGlyphHeight = 5;
constexpr int TinyGlyphCount = 60;

constexpr int DigitGlyph(int Style, int Digit) {
  return 10 * Style + Digit;
}
constexpr int ColonGlyph(int Style) {
  return 60 + Style;
}
// The following exist in the small sheet only.
constexpr int DateDotGlyph(int Style) {
  return 66 + Style;
}
constexpr int LetterAGlyph(int Style) {
  return 72 + Style;
}
constexpr int LetterLGlyph(int Style) {
  return 78 + Style;
}
