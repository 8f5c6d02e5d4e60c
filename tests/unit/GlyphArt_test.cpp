/*
 * Checks the generated glyph sheets, the clock faces and the stored review pictures pixel by
 * pixel. The sheet tests fetch single cells from the three image lists, which are built once on
 * first use and only read after that, so the tests can run in any order. Tables of expected pixels
 * name a style, an item and a colour role, and small helpers turn these into a glyph index and a
 * colour. Other tests scan whole cells for stray colours, blanks and repeats. Styles stand in the
 * tables as plain numbers, so reordering the styles means rewriting the rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "forms/TBitmap.h"
#include "forms/TImageList.h"
#include "resources/ClockFaces.h"
#include "resources/GlyphStyle.h"
#include "resources/LargeGlyphs.h"
#include "resources/ReviewImages.h"
#include "resources/SmallGlyphs.h"
#include "resources/TinyGlyphs.h"
#include "tools/PngWriter.h"

namespace {

// The sheets as the clock window holds them: glyphs reach a cell through
// TImageList::GetBitmap.
struct TSheets {
  // Each list is given the cell size of its own sheet before the sheet goes in. A single Add of a
  // whole sheet has to yield all of its cells, which the Count assertions in the tests below
  // confirm.
  TImageList Large{nullptr, LargeGlyphWidth, LargeGlyphHeight};
  TImageList Small{nullptr, SmallGlyphWidth, SmallGlyphHeight};
  TImageList Tiny{nullptr, TinyGlyphWidth, TinyGlyphHeight};
  TSheets() {
    Large.Add(MakeLargeSheet());
    Small.Add(MakeSmallSheet());
    Tiny.Add(MakeTinySheet());
  }
};

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid and has the same address on each call.
// GlyphsOfOneStyleAreAllDifferentAndLit relies on that when it tells the lists apart by address.
const TImageList& LargeList() {
  static const TSheets Sheets;
  return Sheets.Large;
}

const TImageList& SmallList() {
  static const TSheets Sheets;
  return Sheets.Small;
}

const TImageList& TinyList() {
  static const TSheets Sheets;
  return Sheets.Tiny;
}

// Returns a bitmap, so it can only use EXPECT: the ASSERT macros return without a value and don't
// compile here. After a failed lookup the caller goes on with whatever B holds, and further pixel
// errors may follow the first message, which names the index.
TBitmap Glyph(const TImageList& List, int Index) {
  TBitmap B;
  EXPECT_TRUE(List.GetBitmap(Index, B)) << Index;
  return B;
}

// What a pixel shows, in terms of its style's colours.
enum TRole { Panel, Ink, Shadow, Seam, Filler };

// Panel and ink depend on the style, while the shadow and seam are one colour for the whole art.
// The filler comes from the caller because the large and the small sheet each have a constant of
// their own for it.
TColor ColorOf(TRole Role, int Style, TColor FillerColor) {
  switch (Role) {
    case Panel:
      return GlyphColors[Style].Panel;
    case Ink:
      return GlyphColors[Style].Ink;
    case Shadow:
      return LcdShadowColor;
    case Seam:
      return FlipSplitColor;
    case Filler:
      return FillerColor;
  }
  // Reached only by a value outside the enum; it keeps the function from ending without a result.
  return clNone;
}

// Glyphs of a style: the digits 0 to 9, then these.
enum TItem { Colon = 10, LetterA, LetterL };

// Item is a plain int so that table rows can hold a digit or a TItem. The named items start at 10,
// past the digits, so 0 to 9 match no case and drop through to DigitGlyph: style 0 with item 8
// gives DigitGlyph(0, 8), with item 10 ColonGlyph(0).
int IndexOf(int Style, int Item) {
  switch (Item) {
    case Colon:
      return ColonGlyph(Style);
    case LetterA:
      return LetterAGlyph(Style);
    case LetterL:
      return LetterLGlyph(Style);
  }
  return DigitGlyph(Style, Item);
}

// One row of a table: the pixel (X, Y), counted from the cell's top-left, of the glyph that Style
// and Item select must have the colour of Role. Why is printed when it doesn't, so it should say
// which feature of the shape the pixel proves.
struct TPixelFact {
  int Style, Item, X, Y;
  TRole Role;
  const char* Why;
};

void ExpectFacts(const TImageList& List, TColor FillerColor,
                 std::initializer_list<TPixelFact> Facts) {
  for (const TPixelFact& F : Facts) {
    // The cell is fetched anew for each fact, so rows don't depend on each other or on their
    // order, and a wrong pixel doesn't stop the rows after it.
    const TBitmap G = Glyph(List, IndexOf(F.Style, F.Item));
    EXPECT_EQ(G.Pixel(F.X, F.Y), ColorOf(F.Role, F.Style, FillerColor))
        << "style " << F.Style << " item " << F.Item << " at (" << F.X << "," << F.Y
        << "): " << F.Why;
  }
}

// Black and white pass as grey too, since their three channels are equal.
bool IsGrey(TColor C) {
  return GetRValue(C) == GetGValue(C) && GetGValue(C) == GetBValue(C);
}

// Digits and letters use only their style's colours (and, where the style has
// them, its shadow or greys). Large digits keep a margin of panel colour, so
// their corners show it too.
void ExpectOpaqueOnPanel(const TBitmap& G, int Style, bool Large, int Index) {
  const TGlyphColors& C = GlyphColors[Style];
  for (int Y = 0; Y < G.Height(); ++Y)
    for (int X = 0; X < G.Width(); ++X) {
      const TColor P = G.Pixel(X, Y);
      const bool Allowed = P == C.Panel || P == C.Ink ||
                           (Large && Style == gsLcd && P == LcdShadowColor) ||
                           (Large && Style == gsFlip && IsGrey(P));
      // ASSERT leaves only this helper, not the test that called it. A bad glyph therefore gives
      // one message instead of one for each pixel, and the caller goes on to the next glyph.
      ASSERT_TRUE(Allowed) << "glyph " << Index << " at (" << X << "," << Y << ") has " << std::hex
                           << P;
    }
  // Strokes of the smaller glyphs may run into the corners, as in the tiny 0, whose top row is
  // "###", so the corner check would fail there.
  if (!Large) return;
  for (int X : {0, G.Width() - 1})
    for (int Y : {0, G.Height() - 1}) EXPECT_EQ(G.Pixel(X, Y), C.Panel) << "glyph " << Index;
}

TEST(GlyphArtTest, EveryDigitAndLetterIsOpaqueOnItsPanelColour) {
  // The counts are asserted first because the loops below compute indices from style and digit;
  // with a short sheet they would ask for cells that don't exist.
  ASSERT_EQ(LargeList().Count(), LargeGlyphCount);
  ASSERT_EQ(SmallList().Count(), SmallGlyphCount);
  for (int S = 0; S < GlyphStyleCount; ++S) {
    for (int D = 0; D < 10; ++D) {
      ExpectOpaqueOnPanel(Glyph(LargeList(), DigitGlyph(S, D)), S, true, DigitGlyph(S, D));
      ExpectOpaqueOnPanel(Glyph(SmallList(), DigitGlyph(S, D)), S, false, DigitGlyph(S, D));
    }
    for (int L : {LetterAGlyph(S), LetterLGlyph(S)})
      ExpectOpaqueOnPanel(Glyph(SmallList(), L), S, false, L);
  }
}

TEST(GlyphArtTest, GlyphsOfOneStyleAreAllDifferentAndLit) {
  for (const TImageList* List : {&LargeList(), &SmallList()})
    for (int S = 0; S < GlyphStyleCount; ++S) {
      std::vector<int> Indices;
      for (int D = 0; D < 10; ++D) Indices.push_back(DigitGlyph(S, D));
      // Letters are looked up in the small list only, so the large list is compared by its ten
      // digits alone.
      if (List == &SmallList()) Indices.insert(Indices.end(), {LetterAGlyph(S), LetterLGlyph(S)});
      std::set<std::vector<TColor>> Seen;
      for (int I : Indices) {
        const TBitmap G = Glyph(*List, I);
        // Reads the picture as a single run of Width times Height pixels from the first row, which
        // requires rows stored top to bottom with no padding between them.
        std::vector<TColor> Pixels(G.ScanLine(0), G.ScanLine(0) + G.Width() * G.Height());
        // A blank glyph would pass the comparison below as long as it was the only one in its
        // style, so ink is required separately.
        EXPECT_NE(std::count(Pixels.begin(), Pixels.end(), GlyphColors[S].Ink), 0) << I;
        EXPECT_TRUE(Seen.insert(Pixels).second) << "glyph " << I << " repeats another";
      }
    }
}

// The 8 has all seven segments lit, so it fixes the outline: columns 1 to 14, rows 1 to 25. Other
// digits are probed at the middle of a segment: (7, 2), (7, 13) and (7, 24) for the bars, (2, 8)
// and (13, 8) for the upper sides, (2, 18) and (13, 18) for the lower ones. A 7 thus has ink at
// (7, 2) and (13, 18) but panel at (2, 8) and (7, 13).
TEST(GlyphArtTest, LargeSevenSegmentDigits) {
  ExpectFacts(LargeList(), LargeFillerColor,
              {
                  {0, 8, 7, 1, Ink, "top bar, outer row"},
                  {0, 8, 3, 1, Panel, "outer row tapers"},
                  {0, 8, 3, 2, Ink, "middle row widest, from column 3"},
                  {0, 8, 12, 2, Ink, "middle row widest, to column 12"},
                  {0, 8, 2, 2, Panel, "left of the widest row"},
                  {0, 8, 2, 3, Ink, "vertical's middle column from row 3"},
                  {0, 8, 1, 3, Panel, "vertical's outer column tapers"},
                  {0, 8, 1, 4, Ink, "outline reaches column 1"},
                  {0, 8, 14, 11, Ink, "outline reaches column 14"},
                  {0, 8, 14, 12, Panel, "upper right side tapers"},
                  {0, 8, 7, 13, Ink, "middle bar"},
                  {0, 8, 2, 13, Panel, "gap between upper and lower sides"},
                  {0, 8, 7, 25, Ink, "outline reaches row 25"},
                  {0, 8, 7, 26, Panel, "below the outline"},
                  {0, 8, 15, 10, Panel, "right of the outline"},
                  {0, 8, 7, 7, Panel, "upper counter"},
                  {0, 1, 13, 8, Ink, "1 is the right side"},
                  {0, 1, 7, 2, Panel, "1 has no top bar"},
                  {0, 9, 7, 24, Ink, "9 has its bottom bar"},
                  {0, 9, 2, 18, Panel, "9 has no lower left side"},
                  {1, 7, 7, 2, Ink, "7 has its top bar"},
                  {1, 7, 13, 18, Ink, "7 has the lower right side"},
                  {1, 7, 2, 8, Panel, "7 has no upper left side"},
                  {1, 7, 7, 13, Panel, "7 has no middle bar"},
                  {1, 6, 7, 2, Ink, "6 has its top bar"},
                  {1, 6, 13, 8, Panel, "6 has no upper right side"},
                  {1, 6, 2, 18, Ink, "6 has the lower left side"},
                  {2, 0, 2, 8, Ink, "black on cyan"},
                  {2, 0, 7, 13, Panel, "0 has no middle bar"},
                  {2, 4, 7, 2, Panel, "4 has no top bar"},
                  {2, 4, 7, 13, Ink, "4 has the middle bar"},
              });
}

// The digit moves one column left to make room for a shadow that lies one pixel right of and below
// the ink. The right side then ends at column 13, its shadow falls on column 14, and column 15
// stays panel. The shadow at (14, 5) belongs to the ink at (13, 4), which is why (14, 4) is still
// clear.
TEST(GlyphArtTest, LcdDigitsAreShiftedLeftWithAShadowRightAndBelow) {
  ExpectFacts(LargeList(), LargeFillerColor,
              {
                  {3, 8, 1, 3, Ink, "left side's middle column moved to column 1"},
                  {3, 8, 0, 8, Ink, "left side's outer column moved to column 0"},
                  {3, 8, 3, 8, Shadow, "right of the left side"},
                  {3, 8, 13, 8, Ink, "right side ends at column 13"},
                  {3, 8, 14, 8, Shadow, "right of the right side"},
                  {3, 8, 14, 4, Panel, "shadow starts one row lower"},
                  {3, 8, 14, 5, Shadow, "shadow one pixel below"},
                  {3, 8, 7, 25, Ink, "bottom bar"},
                  {3, 8, 7, 26, Shadow, "below the bottom bar"},
                  {3, 8, 15, 8, Panel, "last column stays clear"},
                  {3, 1, 2, 8, Panel, "1 casts no shadow on the left"},
                  {3, 1, 14, 8, Shadow, "1's shadow"},
              });
}

// The matrix is 5 dots wide and 7 high. Counting from 0, dot column C starts at pixel 1 + 3 * C
// and dot row R at 3 + 3 * R, so the last dot covers columns 13 to 14 and rows 21 to 22, and the
// middle row starts at 12.
TEST(GlyphArtTest, DotMatrixDigitsUseTwoPixelDotsOnAThreePixelPitch) {
  ExpectFacts(LargeList(), LargeFillerColor,
              {
                  {4, 8, 4, 3, Ink, "8's top row, second dot"},
                  {4, 8, 5, 4, Ink, "a dot is 2 x 2"},
                  {4, 8, 6, 3, Panel, "gap column between dots"},
                  {4, 8, 4, 5, Panel, "gap row between dots"},
                  {4, 8, 1, 3, Panel, "8's top row starts with an unlit dot"},
                  {4, 8, 1, 6, Ink, "second row, first dot"},
                  {4, 8, 4, 12, Ink, "8's middle row"},
                  {4, 8, 13, 12, Panel, "8's middle row ends unlit"},
                  {4, 2, 13, 21, Ink, "2's base reaches the last dot"},
                  {4, 2, 14, 22, Ink, "last dot ends at column 14, row 22"},
                  {4, 2, 15, 22, Panel, "right of the matrix"},
                  {4, 2, 14, 23, Panel, "below the matrix"},
              });
}

TEST(GlyphArtTest, FlipDigitsAreBoldWhiteWithGreyEdgesAndASeam) {
  for (int D = 0; D < 10; ++D) {
    const TBitmap G = Glyph(LargeList(), DigitGlyph(gsFlip, D));
    int White = 0, Greys = 0;
    for (int Y = 0; Y < G.Height(); ++Y)
      for (int X = 0; X < G.Width(); ++X) {
        const TColor P = G.Pixel(X, Y);
        // The seam is tested before the box because row 13 lies inside rows 6 to 20; otherwise its
        // pixels would be counted as smoothed edges. In columns 0, 14 and beyond the same row must
        // be black.
        if (Y == 13 && X >= 1 && X <= 13) {
          EXPECT_EQ(P, FlipSplitColor) << "seam of " << D << " at column " << X;
        } else if (X < 1 || X > 13 || Y < 6 || Y > 20) {
          EXPECT_EQ(P, clBlack) << D << " outside its 13 x 15 box at (" << X << "," << Y << ")";
        } else {
          White += P == clWhite;
          // Counts what is neither white nor black without asking whether it is grey;
          // EveryDigitAndLetterIsOpaqueOnItsPanelColour checks that.
          Greys += P != clWhite && P != clBlack;
        }
      }
    // The box without its seam has 13 * 14 = 182 pixels, so at least 50 white ones means over a
    // quarter of it is full ink.
    EXPECT_GE(White, 50) << D << " is bold";
    EXPECT_GT(Greys, 0) << D << " has smoothed edges";
  }
}

// The colon's cell is as large as a digit's, but only columns 0 to 2 belong to the picture. The
// rest must be filler throughout, so a stroke or shadow that spills to the right is caught.
TEST(GlyphArtTest, LargeColonShowsInItsLeftmostThreeColumns) {
  for (int S = 0; S < GlyphStyleCount; ++S) {
    const TBitmap G = Glyph(LargeList(), ColonGlyph(S));
    const TGlyphColors& C = GlyphColors[S];
    for (int Y = 0; Y < LargeGlyphHeight; ++Y)
      for (int X = 0; X < LargeGlyphWidth; ++X) {
        const TColor P = G.Pixel(X, Y);
        if (X >= 3)
          EXPECT_EQ(P, LargeFillerColor) << S << ": " << X << "," << Y;
        else
          EXPECT_TRUE(P == C.Panel || P == C.Ink || (S == gsLcd && P == LcdShadowColor))
              << S << ": " << X << "," << Y;
      }
  }
  // In the segment styles the squares cover rows 6 to 8 and 17 to 19. The LCD shadow of the upper
  // one would span columns 1 to 3, but it is cut at column 2, so (3, 8) stays filler. The dots of
  // style 4 sit on the digit matrix: 6 = 3 + 3 * 1 and 18 = 3 + 3 * 5.
  ExpectFacts(LargeList(), LargeFillerColor,
              {
                  {0, Colon, 0, 6, Ink, "upper square"},
                  {0, Colon, 2, 8, Ink, "upper square, 3 x 3"},
                  {0, Colon, 0, 17, Ink, "lower square"},
                  {0, Colon, 2, 19, Ink, "lower square, 3 x 3"},
                  {0, Colon, 1, 5, Panel, "above the upper square"},
                  {0, Colon, 1, 9, Panel, "below the upper square"},
                  {0, Colon, 1, 16, Panel, "above the lower square"},
                  {0, Colon, 1, 20, Panel, "below the lower square"},
                  {0, Colon, 3, 7, Filler, "right of the shown columns"},
                  {0, Colon, 15, 26, Filler, "far corner"},
                  {1, Colon, 1, 7, Ink, "red"},
                  {2, Colon, 1, 7, Ink, "black on cyan"},
                  {2, Colon, 1, 0, Panel, "cyan"},
                  {3, Colon, 1, 7, Ink, "black"},
                  {3, Colon, 1, 9, Shadow, "shadow below the square"},
                  {3, Colon, 2, 20, Shadow, "shadow below the lower square"},
                  {3, Colon, 0, 9, Panel, "shadow starts one column right"},
                  {3, Colon, 3, 8, Filler, "no shadow into the filler"},
                  {4, Colon, 1, 6, Ink, "upper dot"},
                  {4, Colon, 2, 7, Ink, "upper dot, 2 x 2"},
                  {4, Colon, 1, 18, Ink, "lower dot"},
                  {4, Colon, 2, 19, Ink, "lower dot, 2 x 2"},
                  {4, Colon, 0, 6, Panel, "dots on the matrix columns"},
                  {4, Colon, 1, 8, Panel, "below the upper dot"},
                  {4, Colon, 1, 17, Panel, "above the lower dot"},
                  {4, Colon, 3, 6, Filler, "right of the shown columns"},
                  {5, Colon, 1, 7, Ink, "white"},
                  {5, Colon, 1, 13, Panel, "no seam on the colon"},
              });
}

// Small segment shapes have their bars on rows 0, 4 and 8 and their sides in columns 0 and 4. The
// dotted style keeps those shapes but lights only pixels whose X + Y is odd: (1, 0) and (4, 5) are
// ink, (2, 0) and (4, 6) are not. That also leaves the centre of its middle bar, (2, 4), dark.
TEST(GlyphArtTest, SmallDigitsAndLetters) {
  ExpectFacts(SmallList(), SmallFillerColor,
              {
                  {0, 8, 1, 0, Ink, "top bar from column 1"},
                  {0, 8, 3, 0, Ink, "top bar to column 3"},
                  {0, 8, 0, 0, Panel, "corner"},
                  {0, 8, 4, 0, Panel, "corner"},
                  {0, 8, 0, 1, Ink, "upper left side from row 1"},
                  {0, 8, 0, 3, Ink, "upper left side to row 3"},
                  {0, 8, 0, 4, Panel, "gap between the sides"},
                  {0, 8, 2, 4, Ink, "middle bar"},
                  {0, 8, 4, 5, Ink, "lower right side"},
                  {0, 8, 2, 8, Ink, "bottom bar"},
                  {0, 8, 2, 2, Panel, "counter"},
                  {1, 7, 2, 0, Ink, "7's top bar"},
                  {1, 7, 4, 6, Ink, "7's lower right side"},
                  {1, 7, 0, 2, Panel, "7 has no upper left side"},
                  {1, 7, 2, 4, Panel, "7 has no middle bar"},
                  {2, 6, 4, 2, Panel, "6 has no upper right side"},
                  {2, 6, 0, 6, Ink, "black on cyan"},
                  {3, 0, 0, 2, Ink, "black on grey-green"},
                  {3, 0, 1, 3, Panel, "no shadow in small digits"},
                  {4, 8, 1, 0, Ink, "dotted: column 1"},
                  {4, 8, 2, 0, Panel, "dotted: column 2 unlit"},
                  {4, 8, 3, 0, Ink, "dotted: column 3"},
                  {4, 8, 0, 1, Ink, "dotted: row 1"},
                  {4, 8, 0, 2, Panel, "dotted: row 2 unlit"},
                  {4, 8, 0, 3, Ink, "dotted: row 3"},
                  {4, 8, 4, 5, Ink, "dotted: row 5"},
                  {4, 8, 4, 6, Panel, "dotted: row 6 unlit"},
                  {4, 8, 4, 7, Ink, "dotted: row 7"},
                  {4, 8, 2, 4, Panel, "dotted middle bar"},
                  {5, 0, 0, 1, Ink, "two-pixel stroke"},
                  {5, 0, 1, 1, Ink, "two-pixel stroke"},
                  {5, 0, 2, 1, Panel, "0's counter"},
                  {5, 0, 0, 5, Ink, "lower half"},
                  {0, LetterA, 2, 0, Ink, "A: top bar"},
                  {0, LetterA, 4, 2, Ink, "A: upper right side"},
                  {0, LetterA, 0, 6, Ink, "A: lower left side"},
                  {0, LetterA, 4, 6, Ink, "A: lower right side"},
                  {0, LetterA, 2, 4, Ink, "A: middle bar"},
                  {0, LetterA, 2, 8, Panel, "A: no bottom bar"},
                  {0, LetterL, 0, 2, Ink, "L: upper left side"},
                  {0, LetterL, 0, 6, Ink, "L: lower left side"},
                  {0, LetterL, 2, 8, Ink, "L: bottom bar"},
                  {0, LetterL, 2, 0, Panel, "L: no top bar"},
                  {0, LetterL, 4, 6, Panel, "L: no right side"},
                  {4, LetterA, 1, 0, Ink, "dotted A"},
                  {4, LetterA, 2, 0, Panel, "dotted A"},
                  {4, LetterL, 1, 8, Ink, "dotted L"},
                  {4, LetterL, 2, 8, Panel, "dotted L"},
                  {5, LetterL, 4, 8, Ink, "flip L's bottom bar"},
                  {5, LetterL, 4, 2, Panel, "flip L has no right side"},
                  {5, LetterA, 4, 8, Ink, "flip A's right leg"},
                  {5, LetterA, 2, 8, Panel, "flip A is open at the bottom"},
              });
}

TEST(GlyphArtTest, SmallFlipGlyphsAreSplitByABlackRow) {
  // The letters are cast because a braced list in a range-for needs a single element type.
  for (int Item : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, int(LetterA), int(LetterL)}) {
    const TBitmap G = Glyph(SmallList(), IndexOf(gsFlip, Item));
    for (int X = 0; X < SmallGlyphWidth; ++X) EXPECT_EQ(G.Pixel(X, 4), clBlack) << Item << "," << X;
  }
}

TEST(GlyphArtTest, SmallSeparatorsShowOnlyColumnZero) {
  for (int S = 0; S < GlyphStyleCount; ++S)
    for (int Index : {ColonGlyph(S), DateDotGlyph(S)}) {
      const TBitmap G = Glyph(SmallList(), Index);
      const TGlyphColors& C = GlyphColors[S];
      for (int Y = 0; Y < SmallGlyphHeight; ++Y) {
        // The colon lights rows 2 and 6, the date dot row 8 alone. Each remaining row of column 0
        // must be panel, so an extra lit pixel fails as well as a missing one.
        const bool Lit = Index == ColonGlyph(S) ? (Y == 2 || Y == 6) : Y == 8;
        EXPECT_EQ(G.Pixel(0, Y), Lit ? C.Ink : C.Panel) << "glyph " << Index << " row " << Y;
        for (int X = 1; X < SmallGlyphWidth; ++X)
          EXPECT_EQ(G.Pixel(X, Y), SmallFillerColor) << "glyph " << Index << " at " << X << ",";
      }
    }
}

// The tiny digits are one pixel font that every style draws in its own
// colours, each digit unlike the others, with 0 closed at the top and the
// bottom (never a U) and open in the middle (never an 8).
TEST(GlyphArtTest, TinyDigitsAreOneFontInEachStylesColours) {
  ASSERT_EQ(TinyList().Count(), TinyGlyphCount);
  // Turns a glyph into text, '#' for ink and '.' for the rest with '/' after each row, so that
  // shapes can be compared across styles whose colours differ.
  const auto Lit = [](int Style, int Digit) {
    const TBitmap G = Glyph(TinyList(), DigitGlyph(Style, Digit));
    // Needed because the text shows any colour but ink as '.'; a stray colour would go unnoticed
    // without it.
    ExpectOpaqueOnPanel(G, Style, false, DigitGlyph(Style, Digit));
    std::string Rows;
    for (int Y = 0; Y < TinyGlyphHeight; ++Y) {
      for (int X = 0; X < TinyGlyphWidth; ++X)
        Rows += G.Pixel(X, Y) == GlyphColors[Style].Ink ? '#' : '.';
      Rows += '/';
    }
    return Rows;
  };
  std::set<std::string> Shapes;
  for (int D = 0; D < 10; ++D) {
    // The gsLedGreen shape serves as the pattern: it must be new among the digits, and the styles
    // from 1 up must repeat it exactly.
    const std::string Shape = Lit(gsLedGreen, D);
    EXPECT_TRUE(Shapes.insert(Shape).second) << "digit " << D << " looks like another: " << Shape;
    for (int S = 1; S < GlyphStyleCount; ++S) EXPECT_EQ(Lit(S, D), Shape) << "style " << S;
  }
  EXPECT_EQ(Lit(gsLcd, 0), "###/#.#/#.#/#.#/###/");
  // A row takes four characters, three pixels and the '/', so the third row starts at 2 * 4 = 8. A
  // 0 has "#.#" there, which is what sets the two digits apart.
  EXPECT_EQ(Lit(gsLcd, 8).substr(8, 3), "###") << "8's middle bar";
}

TEST(GlyphArtTest, FacesCarryTwelveHourMarksOnTransparentGrey) {
  // The colours are spelled out here so that the art isn't compared with its own table. The loop
  // below reads one entry for each face, so a new face needs its colour added.
  const TColor Expected[] = {clBlack, RGB(255, 0, 0), RGB(0, 255, 0), clWhite, RGB(0, 255, 255)};
  struct TBar {
    int Left, Top, Width, Height;
  };
  // The bars mark 12, 6, 9 and 3 o'clock. They are three pixels thick around the centre line, 22
  // to 24 of 0 to 46, and the far ones start at 43 to end on the last row or column.
  const TBar Bars[] = {{22, 0, 3, 4}, {22, 43, 3, 4}, {0, 22, 4, 3}, {43, 22, 4, 3}};
  // The diagonal marks point at the centre: the two unlit corners of each
  // 3 x 3 box lie across the radius.
  struct TDiagonal {
    int Left, Top;
    bool Rising;
  };
  // Top-left corners of 3 x 3 boxes, mirrored about the centre: 47 - 3 - 11 = 33 and 47 - 3 - 4 =
  // 40. Mirroring one axis turns a falling stroke into a rising one.
  const TDiagonal Diagonals[] = {{11, 4, false}, {33, 4, true},   {4, 11, false}, {40, 11, true},
                                 {4, 33, true},  {40, 33, false}, {11, 40, true}, {33, 40, false}};
  for (int F = 0; F < ClockFaceCount; ++F) {
    ASSERT_EQ(ClockFaceMarkColors[F], Expected[F]) << "Image10" << F + 1;
    const TBitmap Face = MakeClockFace(ClockFaceMarkColors[F]);
    ASSERT_EQ(Face.Width(), 47);
    ASSERT_EQ(Face.Height(), 47);
    const TColor Mark = Expected[F];
    int Marks = 0;
    for (int Y = 0; Y < 47; ++Y)
      for (int X = 0; X < 47; ++X) {
        ASSERT_TRUE(Face.Pixel(X, Y) == Mark || Face.Pixel(X, Y) == clGray) << X << "," << Y;
        Marks += Face.Pixel(X, Y) == Mark;
      }
    // Four bars of 12 pixels and eight diagonals of 7 make 104. As the checks below find that many
    // inside the boxes, which don't overlap, an exact total also proves that nothing is lit
    // elsewhere.
    EXPECT_EQ(Marks, 4 * 12 + 8 * 7) << "Image10" << F + 1;
    for (const TBar& B : Bars)
      for (int Y = B.Top; Y < B.Top + B.Height; ++Y)
        for (int X = B.Left; X < B.Left + B.Width; ++X) EXPECT_EQ(Face.Pixel(X, Y), Mark);
    for (const TDiagonal& D : Diagonals) {
      int InBox = 0;
      for (int Y = D.Top; Y < D.Top + 3; ++Y)
        for (int X = D.Left; X < D.Left + 3; ++X) InBox += Face.Pixel(X, Y) == Mark;
      EXPECT_EQ(InBox, 7) << D.Left << "," << D.Top;
      // A rising stroke leaves the top-left and bottom-right corners unlit.
      const int TopUnlit = D.Rising ? D.Left : D.Left + 2;
      const int BottomUnlit = D.Rising ? D.Left + 2 : D.Left;
      // For the rising box at (33, 4) the unlit corners are (33, 4) and (35, 6); for the falling
      // one at (11, 4) they are (13, 4) and (11, 6).
      EXPECT_EQ(Face.Pixel(TopUnlit, D.Top), clGray) << D.Left << "," << D.Top;
      EXPECT_EQ(Face.Pixel(BottomUnlit, D.Top + 2), clGray) << D.Left << "," << D.Top;
    }
    // The clock takes its transparent colour from the bottom-left pixel.
    EXPECT_EQ(Face.Pixel(0, 46), clGray);
  }
}

// The review images under resources/review must show the art as it is now.
TEST(GlyphArtTest, ReviewImagesMatchTheArt) {
  // Three steps up from this source file, past its name, unit and tests, lead to the project's
  // root. Moving the file to another depth breaks the path, and the source tree must be present
  // where the test runs.
  const auto Folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                      "resources/review";
  for (const auto& [Name, Bitmap] : ReviewImages()) {
    std::ifstream In(Folder / Name, std::ios::binary);
    // A picture that can't be opened reads as no bytes at all and so fails the comparison like an
    // outdated one.
    const std::vector<std::uint8_t> Stored{std::istreambuf_iterator<char>(In), {}};
    // Whole encoded files are compared, so a change in EncodePng's output calls for a new export
    // even when the pixels are the same. EXPECT_TRUE keeps the bytes of both files out of the
    // failure message.
    EXPECT_TRUE(Stored == EncodePng(Bitmap))
        << Name << " is out of date: run export_glyphs " << Folder.string();
  }
}

}  // namespace
