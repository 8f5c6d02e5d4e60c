#include "platform/x11/X11WindowHints.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "forms/TForm.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ClientMessage.h"
#include "platform/x11/X11Property.h"
#include "platform/x11/X11Window.h"

bool X11WindowHints::DialogFrame() const {
  return FForm.BorderStyle() == bsDialog && FForm.Decorated();
}

std::vector<std::pair<const char*, bool>> X11WindowHints::States() const {
  std::vector<std::pair<const char*, bool>> States = {
      {"_NET_WM_STATE_ABOVE", FForm.FormStyle() == fsStayOnTop}};
  if (!FForm.Decorated()) {
    // A frameless tool window has no place in the task list or pager.
    States.push_back({"_NET_WM_STATE_SKIP_TASKBAR", true});
    States.push_back({"_NET_WM_STATE_SKIP_PAGER", true});
  }
  return States;
}

void X11WindowHints::WriteStates(Window W, bool Managed) const {
  std::vector<long> Set;
  for (const auto& [Name, On] : States())
    if (On) Set.push_back(static_cast<long>(X11Atoms::Of(FDisplay, Name)));
  X11Property::Set(FDisplay, W, X11Atoms::Of(FDisplay, "_NET_WM_STATE"), XA_ATOM, Set);
  // A window that is not modal (the clock) comes up with the desktop and
  // must not take the focus from the window the user works in; a modal one
  // is what the user just asked for. A manager gives no focus to a new
  // window that takes no input, and marks it for nothing; the window takes
  // input again once the manager has taken it on. A user time of 0 would
  // say the same, but KWin refuses such a window the activation it never
  // asked for and marks it as demanding attention.
  if (Managed && !FForm.Modal()) SetInput(W, false);
  // Covering windows show as visibility changes; where the manager keeps
  // the window above, none come.
  X11Window(FDisplay, W).SelectMore(VisibilityChangeMask);
}

void X11WindowHints::Appeared(Window W) const {
  if (!FForm.Modal()) SetInput(W, true);
}

void X11WindowHints::SetInput(Window W, bool Input) const {
  XWMHints* Hints = XGetWMHints(FDisplay, W);
  XWMHints Fresh{};
  XWMHints& H = Hints ? *Hints : Fresh;
  H.flags |= InputHint;
  H.input = Input ? True : False;
  XSetWMHints(FDisplay, W, &H);
  if (Hints) XFree(Hints);
}

void X11WindowHints::SendStates(Window W) const {
  const Atom State = X11Atoms::Of(FDisplay, "_NET_WM_STATE");
  for (const auto& [Name, On] : States())
    X11ClientMessage(FDisplay, W, State,
                     {On ? 1 : 0, static_cast<long>(X11Atoms::Of(FDisplay, Name)), 0, 1})
        .SendToManager();
  XFlush(FDisplay);
}

void X11WindowHints::SetDecorations(Window W, bool On) const {
  SetMotifHints(FDisplay, W, On, On && DialogFrame(), FForm.CloseCommandEnabled());
}

void X11WindowHints::SetMotifHints(Display* Dpy, Window W, bool Decorated, bool Dialog,
                                   bool Closable) {
  // flags = which fields count: window managers such as openbox read only
  // the listed ones.
  constexpr long Move = 4, Close = 32, Border = 2, Title = 8, Menu = 16;
  const long Functions = !Closable ? Move : Dialog ? Move | Close : 0;
  const long Decorations = Dialog ? Border | Title | Menu : Decorated ? 1 : 0;
  const long Hints[5] = {!Closable || Dialog ? 3 : 2, Functions, Decorations, 0, 0};
  const Atom Motif = X11Atoms::Of(Dpy, "_MOTIF_WM_HINTS");
  X11Property::Set(Dpy, W, Motif, Motif, Hints);
}

void X11WindowHints::BelongTo(Window W, Window Main) const {
  XSetTransientForHint(FDisplay, W, Main);
}
