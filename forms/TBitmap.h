#pragma once

#include <memory>
#include <vector>

#include "forms/Types.h"

class TCanvas;

// A 32-bit off-screen picture. Pixels hold resolved RGB colours ($00BBGGRR).
class TBitmap : public TObject {
 public:
  TBitmap();
  TBitmap(int Width, int Height, TColor Fill = clWhite);
  TBitmap(const TBitmap& Other);
  TBitmap& operator=(const TBitmap& Other);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  // Keeps the pixels' storage when the size does not grow, so that a buffer
  // resized to its own size costs nothing.
  void SetSize(int Width, int Height);
  void SetWidth(int Width) { SetSize(Width, FHeight); }
  void SetHeight(int Height) { SetSize(FWidth, Height); }

  TColor Pixel(int X, int Y) const { return FPixels[static_cast<size_t>(Y) * FWidth + X]; }
  void SetPixel(int X, int Y, TColor C) { FPixels[static_cast<size_t>(Y) * FWidth + X] = C; }
  const TColor* ScanLine(int Y) const { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  TColor* ScanLine(int Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }

  TCanvas& Canvas() { return *FCanvas; }

  // Keeps a copy of the pixels in Area (which lies inside the bitmap), for
  // ChangedWithin to compare with after drawing. Into reuses its storage.
  void SaveArea(const TRect& Area, std::vector<TColor>& Into) const;
  // The smallest rectangle holding every pixel of Area that differs from
  // Before, as SaveArea kept it; empty when none does.
  TRect ChangedWithin(const TRect& Area, const std::vector<TColor>& Before) const;

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<TColor> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};
