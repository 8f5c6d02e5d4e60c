#include "forms/TPlacementWatch.h"

void TPlacementWatch::Mapped(TPoint Place) {
  FPending = true;
  FWanted = Place;
}

void TPlacementWatch::Asked(TPoint Place) {
  if (FPending) FWanted = Place;
}

bool TPlacementWatch::Reported(TPoint Place) {
  if (!FPending) return false;
  FPending = false;
  return !(Place == FWanted);
}
