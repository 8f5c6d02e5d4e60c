/*
 * Keeps equal cells in one flat pixel vector, so that cell Index starts at Index * CellPixels();
 * Add cuts a strip into cells and GetBitmap copies one out.
 */
#include "forms/TImageList.h"

#include <algorithm>
#include <string>

#include "forms/Exception.h"
#include "forms/TBitmap.h"

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TImageList::TImageList(TComponent* AOwner, int Width, int Height) : TComponent(AOwner) {
  SetSize(Width, Height);
}

void TImageList::SetSize(int Width, int Height) {
  // Refusing zero also keeps the division by FWidth in Add valid.
  if (Width <= 0 || Height <= 0) throw Exception("Invalid image size");
  FWidth = Width;
  FHeight = Height;
  // Pixels held so far are laid out for the old cell size and would be cut at wrong offsets.
  Clear();
}

void TImageList::Clear() {
  FCount = 0;
  FPixels.clear();
}

int TImageList::Add(const TBitmap& Images) {
  if (Images.Height() != FHeight || Images.Width() == 0 || Images.Width() % FWidth != 0)
    throw Exception("Invalid image size");
  const int First = FCount;
  const int Cells = Images.Width() / FWidth;
  FPixels.reserve(FPixels.size() + static_cast<size_t>(Cells) * CellPixels());
  // Cell by cell, then row by row: a 48-wide strip of 16-wide cells gives three, the second from
  // column 16.
  for (int C = 0; C < Cells; ++C)
    for (int Y = 0; Y < FHeight; ++Y) {
      const TColor* Row = Images.ScanLine(Y) + C * FWidth;
      FPixels.insert(FPixels.end(), Row, Row + FWidth);
    }
  FCount += Cells;
  return First;
}

bool TImageList::GetBitmap(int Index, TBitmap& Target) const {
  if (Index < 0 || Index >= FCount) return false;
  Target.SetSize(FWidth, FHeight);
  // A bitmap's rows are contiguous, so the whole cell is one block.
  const auto Cell = FPixels.begin() + static_cast<std::ptrdiff_t>(Index) * CellPixels();
  std::copy(Cell, Cell + CellPixels(), Target.ScanLine(0));
  return true;
}
