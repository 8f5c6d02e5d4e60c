#pragma once

#include <vector>

#include "forms/TComponent.h"

class TBitmap;

// A list of equally sized pictures, fetched one at a time by index. The
// pictures are kept one after another so that fetching one is a single copy.
class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner);
  TImageList(TComponent* AOwner, int Width, int Height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  int Count() const { return FCount; }

  // Sets the cell size; drops every picture held so far.
  void SetSize(int Width, int Height);
  void Clear();
  // Appends the cells of Images, read left to right, and returns the index of
  // the first one. Images must be as high as a cell and a whole number of
  // cells wide; a single cell is the common case.
  int Add(const TBitmap& Images);
  // Sizes Target to the cell size (keeping its storage when it already has
  // that size) and copies cell Index into it. An index outside the list leaves
  // Target as it was and returns false.
  bool GetBitmap(int Index, TBitmap& Target) const;

 private:
  int CellPixels() const { return FWidth * FHeight; }

  int FWidth = 16;
  int FHeight = 16;
  int FCount = 0;
  std::vector<TColor> FPixels;
};
