/*
 * Keeps a picture as one row-by-row vector of colours, with a canvas of its own that draws into
 * it. Whatever replaces the size also resets the canvas's clip, which was set for the former
 * picture. SaveArea before drawing and ChangedWithin after it, given the same area, find what the
 * drawing changed.
 */
#include "forms/TBitmap.h"

#include <algorithm>

#include "forms/TCanvas.h"

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int Width, int Height, TColor Fill) : TBitmap() {
  SetSize(Width, Height);
  std::fill(FPixels.begin(), FPixels.end(), ColorToRGB(Fill));
}

// The canvas is made anew, not copied, because it is bound to the bitmap it draws on.
TBitmap::TBitmap(const TBitmap& Other)
    : FWidth(Other.FWidth),
      FHeight(Other.FHeight),
      FPixels(Other.FPixels),
      FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap& TBitmap::operator=(const TBitmap& Other) {
  if (this != &Other) {
    FWidth = Other.FWidth;
    FHeight = Other.FHeight;
    FPixels = Other.FPixels;
    FCanvas->ResetClip();
  }
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int Width, int Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  // The same size keeps pixels and clip; any other size turns the whole picture white.
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  FPixels.assign(static_cast<size_t>(Width) * Height, clWhite);
  FCanvas->ResetClip();
}

void TBitmap::SaveArea(const TRect& Area, std::vector<TColor>& Into) const {
  Into.clear();
  for (int Y = Area.Top; Y < Area.Bottom; ++Y)
    Into.insert(Into.end(), ScanLine(Y) + Area.Left, ScanLine(Y) + Area.Right);
}

TRect TBitmap::ChangedWithin(const TRect& Area, const std::vector<TColor>& Before) const {
  // The bounds start inside out, so the first changed row sets them and Left >= Right at the end
  // means no change.
  int Left = Area.Right, Top = Area.Bottom, Right = Area.Left, Bottom = Area.Top;
  const int Width = Area.Width();
  const TColor* Old = Before.data();
  // Most rows are unchanged and compare whole; in a changed one only the
  // first and the last changed pixel count.
  for (int Y = Area.Top; Y < Area.Bottom; ++Y, Old += Width) {
    const TColor* Now = ScanLine(Y) + Area.Left;
    if (std::equal(Now, Now + Width, Old)) continue;
    // In a row of five with changes at offsets 1 and 3, First is 1 and Last becomes 4, one past
    // the change.
    const int First = static_cast<int>(std::mismatch(Now, Now + Width, Old).first - Now);
    int Last = Width;
    while (Now[Last - 1] == Old[Last - 1]) --Last;
    Left = std::min(Left, Area.Left + First);
    Right = std::max(Right, Area.Left + Last);
    Top = std::min(Top, Y);
    Bottom = Y + 1;
  }
  if (Left >= Right) return TRect{};
  return TRect{Left, Top, Right, Bottom};
}
