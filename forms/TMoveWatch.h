#pragma once

// Tells when a drag that the window manager carries out is over. The
// manager takes the pointer, and the release of the button never reaches
// the window: the drag is over once the button is up and the window's place
// has held for a moment, as a manager that moves an outline moves the window
// only after the release.
class TMoveWatch {
 public:
  // How long the place holds before the drag counts as over, in seconds.
  static constexpr double Quiet = 0.3;

  // The manager was asked, at Now, to move the window.
  void Started(double Now);
  // The window's place changed at Now.
  void Moved(double Now);
  // The drag never began: the button went up before the manager took it.
  void Cancel() { FActive = false; }
  bool Active() const { return FActive; }
  // Asked now and then during a drag, with the button's state: true once,
  // when the drag is over.
  bool Over(double Now, bool ButtonDown);

 private:
  bool FActive = false;
  double FLastChange = 0;
};
