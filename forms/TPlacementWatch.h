#pragma once

#include "forms/Types.h"

// Tells the window manager's placement of a newly mapped window from the
// user's moves. Some managers place a new window themselves whatever place
// it asked for: fluxbox shifts the asked place up by its title bar before it
// sees that the window has none, and places the window itself when that is
// above the screen; fvwm shifts it down by a title it adds. The first place
// the manager reports after mapping is its own; when it differs from the one
// asked for, the window goes back there, once. Managers that place a window
// where it asks report nothing (openbox): their placement is over a moment
// after the window appeared, and later moves are the user's.
class TPlacementWatch {
 public:
  // How long after the window appeared the manager's report may still come:
  // it comes with the map, a few milliseconds after it, unless the machine
  // is loaded; the user takes a second at least to move a window just shown.
  static constexpr double Settle = 1.0;

  // The window was mapped, asking to be at Place.
  void Mapped(TPoint Place);
  // The program moved the window before the manager reported a place.
  void Asked(TPoint Place);
  // The window appeared on the screen at Now (seconds).
  void Appeared(double Now);
  // The user took hold of the window: whatever comes now is the user's.
  void UserMoving() { FPending = false; }
  // Mapped, and at Now still waiting for the manager's place.
  bool Pending(double Now) const;
  // The manager reports the window at Place, at Now. True when it must go
  // back to Wanted(); false when the place is the user's (or the asked one).
  bool Reported(TPoint Place, double Now);
  TPoint Wanted() const { return FWanted; }

 private:
  bool FPending = false;
  bool FAppeared = false;
  double FAppearedAt = 0;
  TPoint FWanted;
};
