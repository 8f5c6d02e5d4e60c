/*
 * Draws shapes, lines and bitmap copies straight into the target bitmap's pixels. FillRect and
 * Blit write whole rows through unchecked pointers, so they cut their area to ClipRect first;
 * borders, lines and single pixels are tested point by point in Plot. Pen and brush colours are
 * resolved to RGB before use, as the bitmap holds resolved colours.
 */
#include "forms/TCanvas.h"

#include <algorithm>
#include <cstdlib>

#include "forms/TBitmap.h"

// Worked out on each call, so a clip reaching past the bitmap is harmless and a resized target
// counts at once.
TRect TCanvas::ClipRect() const {
  return FClip.Intersect(TRect{0, 0, FTarget.Width(), FTarget.Height()});
}

void TCanvas::SetClipRect(const TRect& R) {
  FClip = R;
}

void TCanvas::ResetClip() {
  FClip = TRect{0, 0, 1 << 30, 1 << 30};
}

void TCanvas::FillRect(const TRect& R) {
  const TRect Area = R.Intersect(ClipRect());
  const TColor C = ColorToRGB(Brush.Color);
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    TColor* Line = FTarget.ScanLine(Y);
    std::fill(Line + Area.Left, Line + Area.Right, C);
  }
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  // The border is drawn over the fill; X2 and Y2 are exclusive, so the right and bottom edges lie
  // at X2 - 1 and Y2 - 1.
  FillRect(TRect{X1, Y1, X2, Y2});
  const TColor C = ColorToRGB(Pen.Color);
  const TRect Clip = ClipRect();
  for (int X = X1; X < X2; ++X) {
    Plot(Clip, X, Y1, C);
    Plot(Clip, X, Y2 - 1, C);
  }
  for (int Y = Y1; Y < Y2; ++Y) {
    Plot(Clip, X1, Y, C);
    Plot(Clip, X2 - 1, Y, C);
  }
}

void TCanvas::MoveTo(int X, int Y) {
  FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y) {
  // Bresenham from the pen position; the end point is excluded, as the
  // classic move-to / line-to semantics require.
  const TColor C = ColorToRGB(Pen.Color);
  const TRect Clip = ClipRect();
  int X0 = FPenPos.X, Y0 = FPenPos.Y;
  const int DX = std::abs(X - X0), SX = X0 < X ? 1 : -1;
  const int DY = -std::abs(Y - Y0), SY = Y0 < Y ? 1 : -1;
  // From (0, 0) to (4, 2) Err starts at 4 - 2 = 2, and the points drawn are (0, 0), (1, 1), (2, 1)
  // and (3, 2).
  int Err = DX + DY;
  while (X0 != X || Y0 != Y) {
    Stamp(Clip, X0, Y0, C);
    const int E2 = 2 * Err;
    if (E2 >= DY) {
      Err += DY;
      X0 += SX;
    }
    if (E2 <= DX) {
      Err += DX;
      Y0 += SY;
    }
  }
  FPenPos = {X, Y};
}

TColor TCanvas::Pixel(int X, int Y) const {
  // Reading heeds the bitmap's edges but not the clip.
  if (X < 0 || Y < 0 || X >= FTarget.Width() || Y >= FTarget.Height()) return clNone;
  return FTarget.Pixel(X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor C) {
  Plot(ClipRect(), X, Y, ColorToRGB(C));
}

void TCanvas::Draw(int X, int Y, const TBitmap& Source) {
  CopyRect(TRect::Bounds(X, Y, Source.Width(), Source.Height()), Source,
           TRect{0, 0, Source.Width(), Source.Height()});
}

void TCanvas::CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect) {
  Blit(Dest, Source, SourceRect, false, 0, 0);
}

void TCanvas::BrushCopy(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect,
                        TColor Transparent) {
  // Pixels of the transparent colour become the brush colour; the target's old pixels do not show
  // through.
  Blit(Dest, Source, SourceRect, true, ColorToRGB(Transparent), ColorToRGB(Brush.Color));
}

void TCanvas::Plot(const TRect& Clip, int X, int Y, TColor C) {
  if (Clip.Contains(X, Y)) FTarget.SetPixel(X, Y, C);
}

void TCanvas::Stamp(const TRect& Clip, int X, int Y, TColor C) {
  // A wide pen covers a square of its width around each point of the line.
  const int W = std::max(Pen.Width, 1);
  // Width 3 covers offsets -1 to 1; width 4 covers -1 to 2, the extra pixel going right and down.
  const int Start = -(W - 1) / 2;
  for (int DY = Start; DY < Start + W; ++DY)
    for (int DX = Start; DX < Start + W; ++DX) Plot(Clip, X + DX, Y + DY, C);
}

void TCanvas::Blit(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect, bool Replace,
                   TColor From, TColor To) {
  // Unscaled: the smaller of the two rectangles decides the copied size.
  const int W = std::min(Dest.Width(), SourceRect.Width());
  const int H = std::min(Dest.Height(), SourceRect.Height());
  // Source pixel (SX, SY) lands on (SX + DX, SY + DY); only pixels that lie
  // inside the source and the clip are copied.
  const int DX = Dest.Left - SourceRect.Left, DY = Dest.Top - SourceRect.Top;
  // The last rectangle is the whole source moved to target coordinates, so Y - DY and Area.Left -
  // DX stay inside the source. With Dest.Left 10 and SourceRect.Left 4, DX is 6 and source column
  // 4 lands on 10.
  const TRect Area = TRect::Bounds(Dest.Left, Dest.Top, W, H)
                         .Intersect(ClipRect())
                         .Intersect(TRect::Bounds(DX, DY, Source.Width(), Source.Height()));
  if (Area.IsEmpty()) return;
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    const TColor* Src = Source.ScanLine(Y - DY) + (Area.Left - DX);
    TColor* Dst = FTarget.ScanLine(Y) + Area.Left;
    if (!Replace) {
      std::copy(Src, Src + Area.Width(), Dst);
      continue;
    }
    for (int X = 0; X < Area.Width(); ++X) Dst[X] = Src[X] == From ? To : Src[X];
  }
}
