/*
 * Tracks the last pointer position over a form window and derives both cursor and tooltip from it.
 * Moved stores the position before calling ApplyCursor, which can also run alone when the
 * session's cursor changes.
 */
#include "platform/fltk/FltkPointer.h"

#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>

#include "forms/IUiSession.h"
#include "forms/TForm.h"
#include "platform/fltk/FltkStyle.h"

void FltkPointer::Reset() {
  // A remembered shape would make ApplyCursor skip a new window that never received it.
  FCursor = FL_CURSOR_DEFAULT;
  FX = FY = -1;
}

void FltkPointer::Moved(int X, int Y) {
  FX = X;
  FY = Y;
  ApplyCursor();
  TPoint Local;
  const TControl* Control = X >= 0 && Y >= 0 && X < FWindow.w() && Y < FWindow.h()
                                ? FForm.ControlAtPos(X, Y, Local)
                                : nullptr;
  // Moves within one control leave its tooltip undisturbed.
  if (Control == FHinted) return;
  FHinted = Control;
  if (Control && Control->ShowHint() && !Control->Hint().empty()) {
    const TPoint At = Control->WindowOrigin();
    const int N = FForm.Scale();
    // FLTK keeps the text's address; the control holds it while it lives.
    Fl_Tooltip::enter_area(&FWindow, At.X * N, At.Y * N, Control->Width() * N,
                           Control->Height() * N, Control->Hint().c_str());
  } else {
    Fl_Tooltip::enter_area(&FWindow, 0, 0, 0, 0, nullptr);
  }
}

void FltkPointer::ApplyCursor() {
  TCursor Wanted = FSession.Cursor();
  TPoint Local;
  // A session cursor other than the default overrides the control's.
  if (Wanted == crDefault && FX >= 0 && FY >= 0 && FX < FWindow.w() && FY < FWindow.h())
    Wanted = FForm.ControlAtPos(FX, FY, Local)->Cursor();
  const Fl_Cursor Shape = FltkCursor(Wanted);
  // FLTK makes a new X cursor on every call.
  if (Shape == FCursor || !FWindow.shown()) return;
  // Stored only for a shown window, so an earlier request is not mistaken for done.
  FCursor = Shape;
  FWindow.cursor(Shape);
}
