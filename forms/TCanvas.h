#pragma once

#include "forms/Types.h"

class TBitmap;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

// Drawing on a bitmap. Every operation is clipped to the bitmap and to the
// clip rectangle.
class TCanvas {
 public:
  explicit TCanvas(TBitmap& Target) : FTarget(Target) {}

  TPen Pen;
  TBrush Brush;

  TRect ClipRect() const;
  void SetClipRect(const TRect& R);
  void ResetClip();

  void FillRect(const TRect& R);
  // Outline with the pen and inside with the brush, as a filled box.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void MoveTo(int X, int Y);
  // Draws from the pen position to (X, Y); the end point itself is not drawn.
  void LineTo(int X, int Y);
  TPoint PenPos() const { return FPenPos; }

  TColor Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, TColor C);

  void Draw(int X, int Y, const TBitmap& Source);
  void CopyRect(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect);
  // Copies like CopyRect, with every pixel of the colour Transparent replaced by
  // the brush colour.
  void BrushCopy(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect,
                 TColor Transparent);

 private:
  // Clip is ClipRect(), worked out once by the caller for all its pixels.
  void Plot(const TRect& Clip, int X, int Y, TColor C);
  void Stamp(const TRect& Clip, int X, int Y, TColor C);
  void Blit(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect, bool Replace,
            TColor From, TColor To);

  TBitmap& FTarget;
  TRect FClip{0, 0, 1 << 30, 1 << 30};
  TPoint FPenPos;
};
