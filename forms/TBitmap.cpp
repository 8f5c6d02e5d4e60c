#include "forms/TBitmap.h"

#include "forms/TCanvas.h"

TBitmap::TBitmap() : FCanvas(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int Width, int Height, TColor Fill) : TBitmap() {
  SetSize(Width, Height);
  std::fill(FPixels.begin(), FPixels.end(), ColorToRGB(Fill));
}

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
  if (Width == FWidth && Height == FHeight) return;
  FWidth = Width;
  FHeight = Height;
  FPixels.assign(static_cast<size_t>(Width) * Height, clWhite);
  FCanvas->ResetClip();
}
