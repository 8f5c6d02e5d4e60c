/*
 * Holds a position within a range; each setter returns early on an unchanged value, otherwise
 * stores it and calls Changed.
 */
#include "forms/TProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 150, 16);
}

int TProgressBar::Clamped(int V) const {
  // With Max below Min the result is Min: for 10 and 5, every V gives 10.
  return std::max(FMin, std::min(V, FMax));
}

void TProgressBar::SetMin(int V) {
  if (V == FMin) return;
  FMin = V;
  FPosition = Clamped(FPosition);
  Changed();
}

void TProgressBar::SetMax(int V) {
  if (V == FMax) return;
  FMax = V;
  FPosition = Clamped(FPosition);
  Changed();
}

void TProgressBar::SetPosition(int V) {
  V = Clamped(V);
  if (V == FPosition) return;
  FPosition = V;
  Changed();
}
