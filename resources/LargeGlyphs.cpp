/*
 * Paints the sheet of large clock glyphs: one row of 66 cells, first ten digits for each of the
 * six styles, then one colon per style. MakeLargeSheet builds each cell as a bitmap of its own and
 * copies it to the place that DigitGlyph or ColonGlyph gives. Digits are painted in one of three
 * ways, as segments, as matrix dots or from pixel art, over a cell already filled with the style's
 * panel colour. Later paint covers earlier paint, so shadows go down before ink and the flip seam
 * comes last.
 */
#include "resources/LargeGlyphs.h"

#include <array>
#include <string_view>

#include "forms/TCanvas.h"
#include "resources/GlyphStyle.h"
#include "resources/PixelArt.h"

namespace {

// The seven positions and the seven flags run in the same order: the three marked true are those
// at x 3, eleven rows apart (1, 12 and 23).
constexpr TSegmentLayout Segments{
    3,
    10,
    {{3, 1}, {12, 3}, {12, 14}, {3, 23}, {1, 14}, {1, 3}, {3, 12}},
    {true, false, false, true, false, false, true},
};

// The dot matrix: 5 x 7 dots of 2 x 2 pixels on a 3-pixel pitch.
constexpr int MatrixLeft = 1;
// Seven rows on the pitch fill cell rows 3 to 22, and five columns fill cell columns 1 to 14.
constexpr int MatrixTop = 3;
constexpr int MatrixPitch = 3;
constexpr int MatrixDot = 2;
constexpr int MatrixColumns = 5;
constexpr int MatrixRows = 7;

constexpr std::array<std::string_view, MatrixRows> MatrixDigits = {
    // 0   1     2     3     4     5     6     7     8     9
    ".###. ..#.. .###. ##### ...#. ##### ..##. ##### .###. .###.",
    "#...# .##.. #...# ...#. ..##. #.... .#... ....# #...# #...#",
    "#..## ..#.. ....# ..#.. .#.#. ####. #.... ...#. #...# #...#",
    "#.#.# ..#.. ...#. ...#. #..#. ....# ####. ..#.. .###. .####",
    "##..# ..#.. ..#.. ....# ##### ....# #...# .#... #...# ....#",
    "#...# ..#.. .#... #...# ...#. #...# #...# .#... #...# ...#.",
    ".###. .###. ##### .###. ...#. .###. .###. .#... .###. .##..",
};
// PaintMatrixDigit finds its dots by arithmetic alone, so each row must keep ten groups of five
// with one blank between them, 59 characters in all.
static_assert(IsArtStrip(MatrixDigits, MatrixColumns, 10));

// Flip digits, 13 x 15, drawn with '#' for white and '+' and '-' for the two
// grey steps that smooth their curves. Row 7 is covered by the seam.
constexpr int FlipLeft = 1;
constexpr int FlipTop = 6;
constexpr int FlipWidth = 13;
// Counted in the cell, not in the art: 13 less FlipTop is art row 7, the middle of 15. If FlipTop
// changes, this must change with it.
constexpr int FlipSeamRow = 13;

constexpr std::array<std::string_view, 15> FlipDigitsLow = {
    // 0           1             2             3             4
    "...-+###+-... ......####... ...-+###+-... ...-+###+-... .......#####.",
    "..+#######+.. ....-#####... ..+#######+.. ..+#######+.. ......######.",
    ".+###+-+###+. ..-+######... .+###+-+###+. .+###+-+###+. .....+######.",
    ".###-...-###. ..###+####... .###-...-###. .###-...-###. ....+##+####.",
    "-###.....###- ..+-..####... .+#+....-###. ........-###. ...-###.####.",
    "+###.....###+ ......####... .......-###+. ......-+###+. ...###-.####.",
    "####.....#### ......####... ......+###+.. .....+#####.. ..+##+..####.",
    "####.....#### ......####... .....+###+... .....+#####+. .-###...####.",
    "####.....#### ......####... ....+###+.... ........+###+ .###-...####.",
    "+###.....###+ ......####... ...+###+..... .........#### +##+....####.",
    "-###.....###- ......####... ..+###+...... -###.....#### #############",
    ".###-...-###. ......####... .+###+....... +###-...-###+ #############",
    ".+###+-+###+. ......####... +###+........ .+###+-+###+. ........####.",
    "..+#######+.. ......####... ############# ..+#######+.. ........####.",
    "...-+###+-... ......####... ############# ...-+###+-... ........####.",
};
static_assert(IsArtStrip(FlipDigitsLow, FlipWidth, 5));

// Holds 5 to 9 at strip positions 0 to 4, so digit 7 is number 2 here.
constexpr std::array<std::string_view, 15> FlipDigitsHigh = {
    // 5           6             7             8             9
    ".###########. ...-+###+-... ############# ...-+###+-... ...-+###+-...",
    ".###########. ..+#######+.. ############# ..+#######+.. ..+#######+..",
    ".###......... .+###+-+###+. .........###+ .+###+-+###+. .+###+-+###+.",
    ".###......... .###-...-###- ........+###. .###-...-###. +###-...-###.",
    ".###-+##+-... -###......... ........###-. .###-...-###. ####.....###+",
    ".##########+. +###-+##+-... .......+###.. .+###+-+###+. ####.....####",
    ".###+-.-+###+ ###########+. .......###-.. ..+#######+.. +###-...-####",
    "........-#### ####+-.-+###+ ......+###... .+#########+. .+###+-+#####",
    ".........#### ####.....#### ......###-... +###+...+###+ ..+####+-+###",
    ".........#### ####.....#### .....+###.... ####.....#### .........####",
    "-###.....###+ ####.....#### .....###-.... ####.....#### -###.....###-",
    "+###-...-###. +###-...-###+ .....###..... +###-...-###+ +###-...-###.",
    ".+###+-+###+. .+###+-+###+. ....+###..... .+###+-+###+. .+###+-+###+.",
    "..+#######+.. ..+#######+.. ....####..... ..+#######+.. ..+#######+..",
    "...-+###+-... ...-+###+-... ....####..... ...-+###+-... ...-+###+-...",
};
static_assert(IsArtStrip(FlipDigitsHigh, FlipWidth, 5));

void PaintSevenSegmentDigit(TBitmap& Cell, int Style, int Digit) {
  const TColor Ink = GlyphColors[Style].Ink;
  if (Style == gsLcd) {
    // Shifted one pixel left, so that the shadow one pixel right and below
    // keeps clear of the cell's last column, as the other styles' digits do.
    PaintSegments(Cell, Segments, DigitSegments[Digit], 0, 1, LcdShadowColor);
    // The ink goes on second, to cover the shadow where the two overlap.
    PaintSegments(Cell, Segments, DigitSegments[Digit], -1, 0, Ink);
  } else {
    PaintSegments(Cell, Segments, DigitSegments[Digit], 0, 0, Ink);
  }
}

void PaintMatrixDigit(TBitmap& Cell, int Digit) {
  const TColor Ink = GlyphColors[gsLedMatrix].Ink;
  // A digit takes six characters of a row, its five columns and the blank: column 2 of digit 7 is
  // character 7 * 6 + 2 = 44, and its dot starts at x 1 + 2 * 3 = 7.
  for (int Row = 0; Row < MatrixRows; ++Row)
    for (int Col = 0; Col < MatrixColumns; ++Col)
      if (MatrixDigits[Row][Digit * (MatrixColumns + 1) + Col] == '#')
        FillBox(Cell, MatrixLeft + Col * MatrixPitch, MatrixTop + Row * MatrixPitch, MatrixDot,
                MatrixDot, Ink);
}

void PaintFlipDigit(TBitmap& Cell, int Digit) {
  const TColor White = GlyphColors[gsFlip].Ink;
  const auto& Strip = Digit < 5 ? FlipDigitsLow : FlipDigitsHigh;
  PaintArt(Cell, FlipLeft, FlipTop, Strip, FlipWidth, Digit % 5,
           {{'#', White}, {'+', RGB(170, 170, 170)}, {'-', RGB(85, 85, 85)}});
  // Drawn after the art, which would otherwise hide it; it crosses the digit's whole width, blank
  // pixels included.
  FillBox(Cell, FlipLeft, FlipSeamRow, FlipWidth, 1, FlipSplitColor);
}

// Style and Digit index the tables unchecked: 0 to 5 and 0 to 9. The two LED styles and both LCD
// styles share the segment painter.
TBitmap MakeDigit(int Style, int Digit) {
  TBitmap Cell(LargeGlyphWidth, LargeGlyphHeight, GlyphColors[Style].Panel);
  if (Style == gsLedMatrix)
    PaintMatrixDigit(Cell, Digit);
  else if (Style == gsFlip)
    PaintFlipDigit(Cell, Digit);
  else
    PaintSevenSegmentDigit(Cell, Style, Digit);
  return Cell;
}

// Only the leftmost columns of a colon cell are ever shown.
TBitmap MakeColon(int Style) {
  const TGlyphColors& C = GlyphColors[Style];
  TBitmap Cell(LargeGlyphWidth, LargeGlyphHeight, LargeFillerColor);
  FillBox(Cell, 0, 0, LargeColonColumns, LargeGlyphHeight, C.Panel);
  // Tops 6 and 18 are where rows 1 and 5 of the matrix lie: 3 + 1 * 3 and 3 + 5 * 3.
  if (Style == gsLedMatrix) {
    // Dots of the matrix, on its pitch as continued from the digit before.
    for (int Top : {6, 18}) FillBox(Cell, 1, Top, MatrixDot, MatrixDot, C.Ink);
    return Cell;
  }
  for (int Top : {6, 17}) {
    // The plain LCD's shadow shows only below the square: right of it is filler.
    if (Style == gsLcd) FillBox(Cell, 1, Top + 1, 2, 3, LcdShadowColor);
    // Covers most of the shadow: for Top 6 the shadow fills rows 7 to 9 and the square rows 6 to
    // 8, which leaves row 9 in columns 1 and 2.
    FillBox(Cell, 0, Top, 3, 3, C.Ink);
  }
  return Cell;
}

}  // namespace

TBitmap MakeLargeSheet() {
  TBitmap Sheet(LargeGlyphWidth * LargeGlyphCount, LargeGlyphHeight, LargeFillerColor);
  for (int Style = 0; Style < GlyphStyleCount; ++Style) {
    // Digit 7 of style 2 is cell 27, at x 27 * 16 = 432; the colons start at cell 60, x 960.
    for (int Digit = 0; Digit < 10; ++Digit)
      Sheet.Canvas().Draw(DigitGlyph(Style, Digit) * LargeGlyphWidth, 0, MakeDigit(Style, Digit));
    Sheet.Canvas().Draw(ColonGlyph(Style) * LargeGlyphWidth, 0, MakeColon(Style));
  }
  return Sheet;
}
