/*
 * Turns text art and segment tables into single pixels. All painting goes through Plot, which
 * drops coordinates outside the bitmap, so the painters need no clipping of their own. Glyph
 * numbers and segment names are used as indexes unchecked and must fit the tables.
 */
#include "resources/PixelArt.h"

#include <cstdlib>

#include "forms/TBitmap.h"

namespace {

void Plot(TBitmap& Target, int X, int Y, TColor Color) {
  if (X >= 0 && Y >= 0 && X < Target.Width() && Y < Target.Height()) Target.SetPixel(X, Y, Color);
}

}  // namespace

void FillBox(TBitmap& Target, int X, int Y, int Width, int Height, TColor Color) {
  for (int DY = 0; DY < Height; ++DY)
    for (int DX = 0; DX < Width; ++DX) Plot(Target, X + DX, Y + DY, Color);
}

void PaintArt(TBitmap& Target, int X, int Y, std::span<const std::string_view> Rows, int GlyphWidth,
              int Glyph, std::initializer_list<TInk> Inks) {
  // The + 1 steps over the blank column: with GlyphWidth 5, glyph 2 starts at column 12.
  const size_t Left = static_cast<size_t>(Glyph) * (GlyphWidth + 1);
  for (size_t Row = 0; Row < Rows.size(); ++Row)
    for (int Col = 0; Col < GlyphWidth; ++Col)
      for (const TInk& Ink : Inks)
        if (Rows[Row][Left + Col] == Ink.Key)
          Plot(Target, X + Col, Y + static_cast<int>(Row), Ink.Color);
}

void PaintSegments(TBitmap& Target, const TSegmentLayout& Layout, std::string_view Segments, int DX,
                   int DY, TColor Ink, bool Dotted) {
  const int Middle = Layout.Thickness / 2;
  for (char Name : Segments) {
    const int S = Name - 'a';
    const TPoint O = Layout.Origin[S];
    for (int Across = 0; Across < Layout.Thickness; ++Across) {
      // Thickness 3 gives insets 1, 0, 1; thickness 1 gives 0, the full length.
      const int Inset = std::abs(Across - Middle);
      for (int Along = Inset; Along < Layout.Length - Inset; ++Along) {
        // Along counts from the box, not the inset, so dots of neighbouring lines share even
        // positions.
        if (Dotted && Along % 2 != 0) continue;
        if (Layout.Horizontal[S])
          Plot(Target, O.X + DX + Along, O.Y + DY + Across, Ink);
        else
          Plot(Target, O.X + DX + Across, O.Y + DY + Along, Ink);
      }
    }
  }
}
