#pragma once

#include "forms/Types.h"

// Tells when a drag that the window manager carries out is over. The
// manager takes the pointer, and under X the release of the button never
// reaches the window: the drag is over once the button is up and the
// window's place has held for a moment, as a manager that moves an outline
// moves the window only after the release. Under Wayland the compositor
// runs the drag, and Xwayland still hands the release to the window once
// it is done.
class TMoveWatch {
 public:
  // How long the place holds before the drag counts as over, in seconds.
  static constexpr double Quiet = 0.3;

  // The manager was asked, at Now, to move the window from Place.
  void Started(double Now, TPoint Place);
  // The window was at Place at Now, as the server reported.
  void Moved(double Now, TPoint Place);
  // The release reached the window. True when the manager had moved the
  // window: the drag ran, and it is over once the place holds. False when
  // it had not: the release beat the manager to the drag, which is not to
  // begin at all, and is never over.
  bool Released();
  bool Active() const { return FActive; }
  // Asked now and then during a drag, with the button's state: true once,
  // when the drag is over.
  bool Over(double Now, bool ButtonDown);

 private:
  bool FActive = false;
  double FLastChange = 0;
  TPoint FFrom;
  bool FShifted = false;
};
