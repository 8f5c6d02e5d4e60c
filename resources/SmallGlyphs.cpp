#include "resources/SmallGlyphs.h"

#include <array>
#include <string_view>

#include "forms/TCanvas.h"
#include "resources/GlyphStyle.h"
#include "resources/PixelArt.h"

namespace {

constexpr TSegmentLayout Segments{
    1,
    3,
    {{1, 0}, {4, 1}, {4, 5}, {1, 8}, {0, 5}, {0, 1}, {1, 4}},
    {true, false, false, true, false, false, true},
};

// The flip style's pixel font: strokes two pixels wide, cut across the middle
// by a black row like the seam of a flip card.
constexpr std::array<std::string_view, 9> FlipGlyphs = {
    // 0   1     2     3     4     5     6     7     8     9     A     L
    ".###. ..##. .###. ####. ##.## ##### .###. ##### .###. .###. .###. ##...",
    "##.## .###. ##.## ...## ##.## ##... ##... ...## ##.## ##.## ##.## ##...",
    "##.## ..##. ...## ...## ##.## ##... ##... ...## ##.## ##.## ##.## ##...",
    "##.## ..##. ..##. .###. ##### ####. ####. ..##. .###. .#### ##### ##...",
    "..... ..... ..... ..... ..... ..... ..... ..... ..... ..... ..... .....",
    "##.## ..##. .##.. ...## ...## ...## ##.## ..##. ##.## ...## ##.## ##...",
    "##.## ..##. ##... ...## ...## ...## ##.## .##.. ##.## ...## ##.## ##...",
    "##.## ..##. ##... ##.## ...## ##.## ##.## .##.. ##.## ##.## ##.## ##...",
    ".###. .#### ##### .###. ...## .###. .###. .##.. .###. .###. ##.## #####",
};
static_assert(IsArtStrip(FlipGlyphs, SmallGlyphWidth, 12));
constexpr int FlipA = 10;
constexpr int FlipL = 11;

// The segment shapes of digits and letters in styles 0 to 4; the flip style
// draws glyph FlipGlyph of its own font instead.
TBitmap MakeShape(int Style, std::string_view SegmentNames, int FlipGlyph) {
  const TGlyphColors& C = GlyphColors[Style];
  TBitmap Cell(SmallGlyphWidth, SmallGlyphHeight, C.Panel);
  if (Style == gsFlip)
    PaintArt(Cell, 0, 0, FlipGlyphs, SmallGlyphWidth, FlipGlyph, {{'#', C.Ink}});
  else
    PaintSegments(Cell, Segments, SegmentNames, 0, 0, C.Ink, Style == gsLedMatrix);
  return Cell;
}

// Colon and date dot show only column 0; the rest of the cell is filler.
TBitmap MakeSeparator(int Style, std::initializer_list<int> LitRows) {
  const TGlyphColors& C = GlyphColors[Style];
  TBitmap Cell(SmallGlyphWidth, SmallGlyphHeight, SmallFillerColor);
  FillBox(Cell, 0, 0, SmallSeparatorColumns, SmallGlyphHeight, C.Panel);
  for (int Row : LitRows) Cell.SetPixel(0, Row, C.Ink);
  return Cell;
}

}  // namespace

TBitmap MakeSmallSheet() {
  TBitmap Sheet(SmallGlyphWidth * SmallGlyphCount, SmallGlyphHeight, SmallFillerColor);
  auto Put = [&Sheet](int Index, const TBitmap& Cell) {
    Sheet.Canvas().Draw(Index * SmallGlyphWidth, 0, Cell);
  };
  for (int Style = 0; Style < GlyphStyleCount; ++Style) {
    for (int Digit = 0; Digit < 10; ++Digit)
      Put(DigitGlyph(Style, Digit), MakeShape(Style, DigitSegments[Digit], Digit));
    Put(ColonGlyph(Style), MakeSeparator(Style, {2, 6}));
    Put(DateDotGlyph(Style), MakeSeparator(Style, {8}));
    Put(LetterAGlyph(Style), MakeShape(Style, LetterASegments, FlipA));
    Put(LetterLGlyph(Style), MakeShape(Style, LetterLSegments, FlipL));
  }
  return Sheet;
}
