#pragma once

#include "forms/Types.h"

class IProgramControl;
class IWindowSystem;
class TForm1;

// Where the clock window stands on the screen: the place stored in the
// settings file and restored from it, the check that pulls a window lying
// wholly beyond the primary monitor back onto it, the place a drag leaves,
// and the move that keeps the nearest edges where they were when the scale
// changes. Places are screen pixels whatever the scale.
class TWindowPlace {
 public:
  TWindowPlace(TForm1& Form, IWindowSystem& Windows, IProgramControl& Program)
      : FForm(Form), FWindows(Windows), FProgram(Program) {}

  // The stored place, or the top-right corner of the primary monitor, pulled
  // back onto that monitor when it lies wholly beyond it.
  void Restore();
  // Stores the window's place on the screen (not in the taskbar layout).
  void Save();
  // Stores Place as the one the free layouts return to.
  void Store(TPoint Place);
  // Moves the window back onto the primary monitor when it lies wholly
  // beyond one of its edges.
  void checkpos();
  // A drag is a place the user chose: kept at once, so that a session or an
  // X server that ends without a close loses nothing; a place that cannot be
  // kept is reported.
  void MoveEnded();
  // The scale changed from OldScale: the window's edges nearest the primary
  // monitor's edges stay where they were, so that a clock in a corner stays
  // in it.
  void Rescaled(int OldScale);

 private:
  TForm1& FForm;
  IWindowSystem& FWindows;
  IProgramControl& FProgram;
};
