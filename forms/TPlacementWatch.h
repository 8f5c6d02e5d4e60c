#pragma once

#include "forms/Types.h"

// Tells the window manager's placement of a newly mapped window from the
// user's moves. Some managers place a new window themselves whatever place
// it asked for: fluxbox shifts the asked place up by its title bar before it
// sees that the window has none, and places the window itself when that is
// above the screen; fvwm shifts it down by a title it adds. The first place
// the manager reports after mapping is its own; when it differs from the one
// asked for, the window goes back there, once. Later moves are the user's.
class TPlacementWatch {
 public:
  // The window was mapped, asking to be at Place.
  void Mapped(TPoint Place);
  // The program moved the window before the manager reported a place.
  void Asked(TPoint Place);
  // The user took hold of the window: whatever comes now is the user's.
  void UserMoving() { FPending = false; }
  // Mapped, and no place reported since.
  bool Pending() const { return FPending; }
  // The manager reports the window at Place. True when it must go back to
  // Wanted(); false when the place is the user's (or the asked one).
  bool Reported(TPoint Place);
  TPoint Wanted() const { return FWanted; }

 private:
  bool FPending = false;
  TPoint FWanted;
};
