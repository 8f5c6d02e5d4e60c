#include "platform/x11/X11Stacking.h"

#include <X11/Xatom.h>

#include "platform/x11/TIgnoredXErrors.h"

namespace {

// The root's child that holds W: the manager's frame, or W itself.
Window TopLevelOf(Display* Dpy, Window W) {
  const Window Root = DefaultRootWindow(Dpy);
  for (;;) {
    Window R, Parent, *Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(Dpy, W, &R, &Parent, &Children, &Count)) return 0;
    if (Children) XFree(Children);
    if (Parent == Root || Parent == 0) return W;
    W = Parent;
  }
}

bool HasProperty(Display* Dpy, Window W, Atom Property) {
  Atom Type = None;
  int Format;
  unsigned long Count, After;
  unsigned char* Data = nullptr;
  XGetWindowProperty(Dpy, W, Property, 0, 0, False, AnyPropertyType, &Type, &Format, &Count, &After,
                     &Data);
  if (Data) XFree(Data);
  return Type != None;
}

// The application's window inside a frame: the one that carries WM_STATE,
// found within a few levels (fvwm puts one window between).
Window ClientOf(Display* Dpy, Window W, int Depth) {
  if (HasProperty(Dpy, W, XInternAtom(Dpy, "WM_STATE", False))) return W;
  if (Depth == 0) return 0;
  Window R, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Dpy, W, &R, &Parent, &Children, &Count)) return 0;
  Window Found = 0;
  for (unsigned I = 0; I < Count && !Found; ++I) Found = ClientOf(Dpy, Children[I], Depth - 1);
  if (Children) XFree(Children);
  return Found;
}

bool KeptAbove(Display* Dpy, Window Frame) {
  const Window Client = ClientOf(Dpy, Frame, 3);
  if (!Client) return false;
  Atom Type;
  int Format;
  unsigned long Count = 0, After;
  unsigned char* Data = nullptr;
  bool Kept = false;
  if (XGetWindowProperty(Dpy, Client, XInternAtom(Dpy, "_NET_WM_STATE", False), 0, 64, False,
                         XA_ATOM, &Type, &Format, &Count, &After, &Data) == Success &&
      Data) {
    const Atom Wanted = XInternAtom(Dpy, "_NET_WM_STATE_ABOVE", False);
    const Atom* States = reinterpret_cast<const Atom*>(Data);
    for (unsigned long I = 0; I < Count && !Kept; ++I) Kept = States[I] == Wanted;
  }
  if (Data) XFree(Data);
  return Kept;
}

bool Overlap(const XWindowAttributes& A, const XWindowAttributes& B) {
  const int AW = A.width + 2 * A.border_width, AH = A.height + 2 * A.border_width;
  const int BW = B.width + 2 * B.border_width, BH = B.height + 2 * B.border_width;
  return A.x < B.x + BW && B.x < A.x + AW && A.y < B.y + BH && B.y < A.y + AH;
}

}  // namespace

TCover CoverOf(Display* Dpy, Window W) {
  TIgnoredXErrors Guard(Dpy);
  const Window Top = TopLevelOf(Dpy, W);
  XWindowAttributes Own;
  if (!Top || !XGetWindowAttributes(Dpy, Top, &Own)) return TCover::Nothing;
  Window R, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Dpy, DefaultRootWindow(Dpy), &R, &Parent, &Children, &Count))
    return TCover::Nothing;
  // The root's children come bottom first.
  unsigned I = 0;
  while (I < Count && Children[I] != Top) ++I;
  TCover Cover = TCover::Nothing;
  for (++I; I < Count && Cover != TCover::Ordinary; ++I) {
    XWindowAttributes A;
    if (!XGetWindowAttributes(Dpy, Children[I], &A) || A.map_state != IsViewable ||
        !Overlap(A, Own))
      continue;
    Cover =
        A.override_redirect || KeptAbove(Dpy, Children[I]) ? TCover::KeptAbove : TCover::Ordinary;
  }
  if (Children) XFree(Children);
  return Cover;
}
