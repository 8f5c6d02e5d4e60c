#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "forms/Types.h"

class TBitmap;

// Helpers that draw glyph art into a bitmap. Pixels outside the bitmap are
// skipped, so shapes may be shifted against a cell's edge.

void FillBox(TBitmap& Target, int X, int Y, int Width, int Height, TColor Color);

// Glyph art as text: one string per pixel row, several glyphs of equal width
// side by side with one blank column between them. Each character names an
// ink; characters without an ink leave the pixel as it is.
struct TInk {
  char Key;
  TColor Color;
};

// True when every row holds Glyphs glyphs of GlyphWidth columns; art tables
// check themselves with it at compile time.
consteval bool IsArtStrip(std::span<const std::string_view> Rows, size_t GlyphWidth,
                          size_t Glyphs) {
  for (std::string_view Row : Rows)
    if (Row.size() != Glyphs * (GlyphWidth + 1) - 1) return false;
  return true;
}

// Paints glyph Glyph of the strip Rows with its top-left corner at (X, Y).
void PaintArt(TBitmap& Target, int X, int Y, std::span<const std::string_view> Rows, int GlyphWidth,
              int Glyph, std::initializer_list<TInk> Inks);

// Seven-segment shapes. A segment is a band Thickness pixels across and
// Length pixels along; in a band 3 pixels thick the outer lines are one pixel
// shorter at each end, so that the ends taper.
struct TSegmentLayout {
  int Thickness;
  int Length;
  // Top-left corner of the band's box, for the segments a to g.
  TPoint Origin[7];
  bool Horizontal[7];
};

// The segment names of each digit and of the letters A and L.
inline constexpr std::string_view DigitSegments[10] = {
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
inline constexpr std::string_view LetterASegments = "abcefg";
inline constexpr std::string_view LetterLSegments = "def";

// Paints the named segments shifted by (DX, DY). Dotted lights only every
// other pixel along each segment, starting with its first.
void PaintSegments(TBitmap& Target, const TSegmentLayout& Layout, std::string_view Segments, int DX,
                   int DY, TColor Ink, bool Dotted = false);
