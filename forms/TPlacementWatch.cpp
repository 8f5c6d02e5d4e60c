/*
 * Runs one wait per mapping: Mapped opens it, Appeared starts its time limit, and the first report
 * closes it.
 */
#include "forms/TPlacementWatch.h"

void TPlacementWatch::Mapped(TPoint Place) {
  FPending = true;
  FAppeared = false;
  FWanted = Place;
}

void TPlacementWatch::Asked(TPoint Place) {
  if (FPending) FWanted = Place;
}

void TPlacementWatch::Appeared(double Now) {
  if (!FPending || FAppeared) return;
  FAppeared = true;
  FAppearedAt = Now;
}

bool TPlacementWatch::Pending(double Now) const {
  return FPending && !(FAppeared && Now - FAppearedAt > Settle);
}

bool TPlacementWatch::Reported(TPoint Place, double Now) {
  // Taken before FPending is cleared, since Pending reads that flag.
  const bool Placing = Pending(Now);
  FPending = false;
  return Placing && !(Place == FWanted);
}
