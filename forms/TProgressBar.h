#pragma once

#include "forms/TWinControl.h"

// A bar that fills from Min to Max as Position grows. An empty range
// (Max not above Min) shows an empty bar.
class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* AOwner);

  int Min() const { return FMin; }
  void SetMin(int V);
  int Max() const { return FMax; }
  void SetMax(int V);
  // Kept within Min and Max.
  int Position() const { return FPosition; }
  void SetPosition(int V);

 private:
  int Clamped(int V) const;

  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
};
