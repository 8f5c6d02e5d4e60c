#pragma once

#include <functional>
#include <memory>

#include "forms/TBitmap.h"

// A picture that may hold a bitmap or nothing.
class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture& Other) { Assign(Other); }
  TPicture& operator=(const TPicture& Other) {
    Assign(Other);
    return *this;
  }

  bool HasBitmap() const { return FBitmap != nullptr; }
  // The bitmap, or null when the picture is empty.
  const TBitmap* Bitmap() const { return FBitmap.get(); }
  int Width() const { return FBitmap ? FBitmap->Width() : 0; }
  int Height() const { return FBitmap ? FBitmap->Height() : 0; }

  // Stamped anew at every change with a number no picture had before, so
  // that a caller holding an earlier stamp can tell the picture is still as
  // it left it; an empty picture never changed has stamp 0.
  unsigned long long Stamp() const { return FStamp; }

  void Assign(const TPicture& Other);
  void Assign(const TBitmap& Bitmap);
  void Clear();

  std::function<void()> OnChange;

 private:
  void Changed();
  std::unique_ptr<TBitmap> FBitmap;
  unsigned long long FStamp = 0;
};
