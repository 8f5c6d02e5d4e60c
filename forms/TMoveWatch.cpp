#include "forms/TMoveWatch.h"

void TMoveWatch::Started(double Now) {
  FActive = true;
  FLastChange = Now;
}

void TMoveWatch::Moved(double Now) {
  if (FActive) FLastChange = Now;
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
