#include "forms/TCanvas.h"

#include <cstdlib>

#include "forms/TBitmap.h"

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
  FillRect(TRect{X1, Y1, X2, Y2});
  const TColor C = ColorToRGB(Pen.Color);
  for (int X = X1; X < X2; ++X) {
    Plot(X, Y1, C);
    Plot(X, Y2 - 1, C);
  }
  for (int Y = Y1; Y < Y2; ++Y) {
    Plot(X1, Y, C);
    Plot(X2 - 1, Y, C);
  }
}

void TCanvas::MoveTo(int X, int Y) {
  FPenPos = {X, Y};
}

void TCanvas::LineTo(int X, int Y) {
  // Bresenham from the pen position; the end point is excluded, as the
  // classic move-to / line-to semantics require.
  const TColor C = ColorToRGB(Pen.Color);
  int X0 = FPenPos.X, Y0 = FPenPos.Y;
  const int DX = std::abs(X - X0), SX = X0 < X ? 1 : -1;
  const int DY = -std::abs(Y - Y0), SY = Y0 < Y ? 1 : -1;
  int Err = DX + DY;
  while (X0 != X || Y0 != Y) {
    Stamp(X0, Y0, C);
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
  if (X < 0 || Y < 0 || X >= FTarget.Width() || Y >= FTarget.Height()) return clNone;
  return FTarget.Pixel(X, Y);
}

void TCanvas::SetPixel(int X, int Y, TColor C) {
  Plot(X, Y, ColorToRGB(C));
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
  Blit(Dest, Source, SourceRect, true, ColorToRGB(Transparent), ColorToRGB(Brush.Color));
}

void TCanvas::Plot(int X, int Y, TColor C) {
  if (ClipRect().Contains(X, Y)) FTarget.SetPixel(X, Y, C);
}

void TCanvas::Stamp(int X, int Y, TColor C) {
  // A wide pen covers a square of its width around each point of the line.
  const int W = std::max(Pen.Width, 1);
  const int Start = -(W - 1) / 2;
  for (int DY = Start; DY < Start + W; ++DY)
    for (int DX = Start; DX < Start + W; ++DX) Plot(X + DX, Y + DY, C);
}

void TCanvas::Blit(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect, bool Replace,
                   TColor From, TColor To) {
  // Unscaled: the smaller of the two rectangles decides the copied size.
  const int W = std::min(Dest.Width(), SourceRect.Width());
  const int H = std::min(Dest.Height(), SourceRect.Height());
  const TRect Area = TRect::Bounds(Dest.Left, Dest.Top, W, H).Intersect(ClipRect());
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    const int SY = SourceRect.Top + (Y - Dest.Top);
    if (SY < 0 || SY >= Source.Height()) continue;
    const TColor* Src = Source.ScanLine(SY);
    TColor* Dst = FTarget.ScanLine(Y);
    for (int X = Area.Left; X < Area.Right; ++X) {
      const int SX = SourceRect.Left + (X - Dest.Left);
      if (SX < 0 || SX >= Source.Width()) continue;
      const TColor P = Src[SX];
      Dst[X] = (Replace && P == From) ? To : P;
    }
  }
}
