#include "forms/TMoveWatch.h"

void TMoveWatch::Started(double Now, TPoint Place) {
  FActive = true;
  FLastChange = Now;
  FFrom = Place;
  FShifted = false;
}

void TMoveWatch::Moved(double Now, TPoint Place) {
  if (!FActive) return;
  FLastChange = Now;
  if (Place != FFrom) FShifted = true;
}

bool TMoveWatch::Released() {
  if (!FShifted) FActive = false;
  return FActive;
}

bool TMoveWatch::Over(double Now, bool ButtonDown) {
  if (!FActive) return false;
  // While the button is held the drag goes on, however still.
  if (ButtonDown) {
    FLastChange = Now;
    return false;
  }
  if (Now - FLastChange < Quiet) return false;
  FActive = false;
  return true;
}
