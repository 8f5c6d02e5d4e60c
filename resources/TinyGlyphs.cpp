#include "resources/TinyGlyphs.h"

#include <array>
#include <string_view>

#include "forms/TCanvas.h"
#include "resources/GlyphStyle.h"
#include "resources/PixelArt.h"

namespace {

// Three by five is the least that keeps every digit apart at a glance: the
// strokes are single pixels, so neither segments nor dots nor the flip
// seam fit, and every style draws this one font in its own colours. The
// outline fills the whole cell, as the corners of 0 and 8 need it.
constexpr std::array<std::string_view, TinyGlyphHeight> TinyDigits = {
    // 0 1   2   3   4   5   6   7   8   9
    "### .#. ### ### #.# ### ### ### ### ###", "#.# ##. ..# ..# #.# #.. #.. ..# #.# #.#",
    "#.# .#. ### .## ### ### ### ..# ### ###", "#.# .#. #.. ..# ..# ..# #.# ..# #.# ..#",
    "### ### ### ### ..# ### ### ..# ### ###",
};
static_assert(IsArtStrip(TinyDigits, TinyGlyphWidth, 10));

}  // namespace

TBitmap MakeTinySheet() {
  TBitmap Sheet(TinyGlyphWidth * TinyGlyphCount, TinyGlyphHeight);
  for (int Style = 0; Style < GlyphStyleCount; ++Style) {
    const TGlyphColors& C = GlyphColors[Style];
    for (int Digit = 0; Digit < 10; ++Digit) {
      const int Left = DigitGlyph(Style, Digit) * TinyGlyphWidth;
      FillBox(Sheet, Left, 0, TinyGlyphWidth, TinyGlyphHeight, C.Panel);
      PaintArt(Sheet, Left, 0, TinyDigits, TinyGlyphWidth, Digit, {{'#', C.Ink}});
    }
  }
  return Sheet;
}
