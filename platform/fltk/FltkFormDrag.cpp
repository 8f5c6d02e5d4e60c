/*
 * Turns a press on the caption into a move of the window. Pressed notes the place, Dragged waits
 * for the threshold, and Start hands the move to the window manager or sets FManual, after which
 * Dragged places the window itself until Released.
 */
#include "platform/fltk/FltkFormDrag.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>
#include <utility>

#include "forms/IUiSession.h"
#include "forms/TForm.h"
#include "forms/TPlacementWatch.h"
#include "platform/fltk/FltkEventLoop.h"

FltkFormDrag::FltkFormDrag(Fl_Window& Host, TForm& Form, TPlacementWatch& Placement,
                           IUiSession& Session, std::function<void(int X, int Y)> Place)
    : FWindow(Host),
      FForm(Form),
      FPlacement(Placement),
      FSession(Session),
      FPlace(std::move(Place)),
      FManager(
          fl_display, FltkEventLoop::Instance(),
          [this] { return FWindow.shown() ? fl_xid(&FWindow) : Window(0); },
          [this] { FSession.Guarded([this] { FForm.HandleMoveEnded(); }); }) {}

void FltkFormDrag::Pressed(int RootX, int RootY) {
  Reset();
  FPending = true;
  FPressX = RootX;
  FPressY = RootY;
}

void FltkFormDrag::Reset() {
  FPending = FManual = false;
  FManager.Forget();
}

void FltkFormDrag::Dragged(int RootX, int RootY) {
  // Counted per axis: from a press at 100,100 the pointer at 103,103 is still a click, at 104,100
  // a move.
  if (FPending &&
      (std::abs(RootX - FPressX) >= Threshold || std::abs(RootY - FPressY) >= Threshold)) {
    FPending = false;
    Start();
  }
  if (FManual) {
    FPlace(RootX - FDX, RootY - FDY);
    // Place marks the move as the program's own, so the window's resize does not tell the form;
    // this does.
    FForm.HandleMoved(FWindow.x(), FWindow.y());
  }
}

void FltkFormDrag::Released() {
  FManager.Released();
  // A move by the manager reports its end through the callback given to FManager instead. Reset
  // must come after, as it clears FManual.
  if (FManual) FSession.Guarded([this] { FForm.HandleMoveEnded(); });
  Reset();
}

void FltkFormDrag::Start() {
  FPlacement.UserMoving();
  if (!FManager.Available()) {
    FManual = true;
    // Measured from the press, so the window catches up on the threshold: pressed at 110 with the
    // window at 100, a pointer at 114 puts it at 104.
    FDX = FPressX - FWindow.x();
    FDY = FPressY - FWindow.y();
    return;
  }
  // The manager owns the pointer from here on; under X no release comes
  // back.
  FManager.Start(fl_xid(&FWindow), FPressX, FPressY, {FWindow.x(), FWindow.y()});
  // FLTK would otherwise still take the button as held.
  Fl::pushed(nullptr);
}
