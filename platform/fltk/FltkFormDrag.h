#pragma once

#include <FL/Fl_Window.H>

#include <functional>

#include "platform/x11/X11ManagerMove.h"

class IUiSession;
class TForm;
class TPlacementWatch;

// A form's window dragged by its surface: a press where the form has its
// caption becomes a move once the pointer has gone a few pixels with the
// button held, so that a click stays a click. The window manager carries
// the move out where it offers to; elsewhere the window follows the pointer
// itself.
class FltkFormDrag {
 public:
  // Place puts the window at a screen place, as the program's own move; the
  // session runs the form's handler of the move's end.
  FltkFormDrag(Fl_Window& Host, TForm& Form, TPlacementWatch& Placement, IUiSession& Session,
               std::function<void(int X, int Y)> Place);

  // The first button went down on the caption, at this screen place.
  void Pressed(int RootX, int RootY);
  // Another press: what was under way is over.
  void Reset();
  // The pointer moved with a button held, to this screen place.
  void Dragged(int RootX, int RootY);
  // The button went up.
  void Released();
  // The window stands at X,Y, as the server reported.
  void Configured(int X, int Y) { FManager.Moved({X, Y}); }

 private:
  void Start();

  // How far the pointer goes before a press becomes a move.
  static constexpr int Threshold = 4;

  Fl_Window& FWindow;
  TForm& FForm;
  TPlacementWatch& FPlacement;
  IUiSession& FSession;
  std::function<void(int X, int Y)> FPlace;
  bool FPending = false;
  int FPressX = 0, FPressY = 0;
  X11ManagerMove FManager;
  // The window follows the pointer itself, at this distance.
  bool FManual = false;
  int FDX = 0, FDY = 0;
};
