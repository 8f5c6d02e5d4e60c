#include "resources/AboutGlyphs.h"

#include <array>
#include <string_view>

#include "resources/PixelArt.h"

namespace {

// "X" and "?", side by side: '#' is white ink, '.' the black ground.
constexpr std::array<std::string_view, AboutGlyphSize> Glyphs = {
    "............. .............",  //
    "............. ....#####....",  //
    "..##.....##.. ...##...##...",  //
    "..###...###.. ...##...##...",  //
    "...###.###... ........##...",  //
    "....#####.... .......##....",  //
    ".....###..... ......##.....",  //
    "....#####.... ......##.....",  //
    "...###.###... ......##.....",  //
    "..###...###.. .............",  //
    "..##.....##.. ......##.....",  //
    "............. ......##.....",  //
    "............. .............",  //
};
static_assert(IsArtStrip(Glyphs, AboutGlyphSize, 2));

TBitmap Glyph(int Index) {
  TBitmap B(AboutGlyphSize, AboutGlyphSize, clBlack);
  PaintArt(B, 0, 0, Glyphs, AboutGlyphSize, Index, {{'#', clWhite}});
  return B;
}

}  // namespace

TBitmap AboutTab() {
  // One pixel further right on each row down: the slant meets the bottom
  // just left of where the "?" glyph begins.
  TBitmap Tab(AboutTabWidth, AboutTabHeight, clWhite);
  for (int Y = 0; Y < AboutTabHeight; ++Y) FillBox(Tab, Y, Y, AboutTabWidth - Y, 1, clBlack);
  return Tab;
}

TBitmap AboutCloseGlyph() {
  return Glyph(0);
}

TBitmap AboutHelpGlyph() {
  return Glyph(1);
}
