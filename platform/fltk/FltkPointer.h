#pragma once

#include <FL/Enumerations.H>

class Fl_Window;
class IUiSession;
class TControl;
class TForm;

// What the pointer shows over a form's window: the cursor, the
// application's or else that of the control under it, and the hint of that
// control.
class FltkPointer {
 public:
  FltkPointer(Fl_Window& Window, TForm& Form, const IUiSession& Session)
      : FWindow(Window), FForm(Form), FSession(Session) {}

  // A window made anew starts with the default cursor and no pointer.
  void Reset();
  // The pointer moved to (X, Y) in the window, or left it with -1, -1.
  void Moved(int X, int Y);
  // Shows the cursor that applies now.
  void ApplyCursor();

 private:
  Fl_Window& FWindow;
  TForm& FForm;
  const IUiSession& FSession;
  int FX = -1, FY = -1;
  Fl_Cursor FCursor = FL_CURSOR_DEFAULT;
  // The control whose hint is up or due.
  const TControl* FHinted = nullptr;
};
