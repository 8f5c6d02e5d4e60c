#pragma once

#include <X11/Xlib.h>

#include <utility>
#include <vector>

class TForm;

// What a form's window asks of the window manager: its states (kept above
// the others, out of the task list and pager), its frame and commands (the
// Motif hints) and the window it belongs to.
class X11WindowHints {
 public:
  X11WindowHints(Display* Dpy, const TForm& Form) : FDisplay(Dpy), FForm(Form) {}

  // A decorated dialog: moved and closed, never minimised or maximised.
  bool DialogFrame() const;
  // The states of a window about to be mapped, which the manager reads when
  // it takes the window on, and the events that tell when another window
  // covers it; for a window a manager takes on (Managed), also whether it
  // takes the focus as it comes up.
  void WriteStates(Window W, bool Managed) const;
  // The window was mapped: the manager has taken it on and decided on its
  // focus.
  void Appeared(Window W) const;
  // The states of a window the manager has taken on, asked of the manager,
  // which owns them from then on.
  void SendStates(Window W) const;
  // The frame and commands for a window with decorations or without.
  void SetDecorations(Window W, bool On) const;
  // The manager keeps the window above Main and out of the task list.
  void BelongTo(Window W, Window Main) const;

  // The Motif hints: with Decorated all or none of the frame, or a dialog's
  // border, title and window menu; the commands only moving for a window
  // that refuses the close command, moving and closing for a dialog.
  static void SetMotifHints(Display* Dpy, Window W, bool Decorated, bool Dialog, bool Closable);

 private:
  std::vector<std::pair<const char*, bool>> States() const;
  // Whether the window takes the keyboard focus (the ICCCM's input hint).
  void SetInput(Window W, bool Input) const;

  Display* FDisplay;
  const TForm& FForm;
};
