/*
 * Tells whether other windows lie over a given one, and of what kind. CoverOf climbs from the
 * window to its top-level frame, then looks at the root's children stacked above that frame which
 * are viewable and overlap it. An ordinary window outranks one that is kept above, so the search
 * ends at the first ordinary one.
 */
#include "platform/x11/X11Stacking.h"

#include <X11/Xatom.h>

#include "platform/x11/TIgnoredXErrors.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11Property.h"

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

// The application's window inside a frame: the one that carries WM_STATE,
// found within a few levels (fvwm puts one window between).
Window ClientOf(Display* Dpy, Window W, int Depth) {
  // Reading zero items is enough, because Exists() looks only at the type.
  if (X11Property(Dpy, W, X11Atoms::Of(Dpy, "WM_STATE"), AnyPropertyType, 0).Exists()) return W;
  if (Depth == 0) return 0;
  Window R, Parent, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Dpy, W, &R, &Parent, &Children, &Count)) return 0;
  Window Found = 0;
  // The search goes depth first and takes the first match; from depth 3 it reaches the frame and
  // three levels below.
  for (unsigned I = 0; I < Count && !Found; ++I) Found = ClientOf(Dpy, Children[I], Depth - 1);
  if (Children) XFree(Children);
  return Found;
}

bool KeptAbove(Display* Dpy, Window Frame) {
  const Window Client = ClientOf(Dpy, Frame, 3);
  // A frame without such a client is not kept above, so CoverOf counts it as ordinary unless it is
  // override-redirect.
  if (!Client) return false;
  return X11Property(Dpy, Client, X11Atoms::Of(Dpy, "_NET_WM_STATE"), XA_ATOM, 64)
      .Holds(X11Atoms::Of(Dpy, "_NET_WM_STATE_ABOVE"));
}

// X gives width and height without the border, which is added on both sides. Windows that only
// touch do not overlap: with A at x 0 and 100 wide, and B at x 100, B.x < A.x + AW fails.
bool Overlap(const XWindowAttributes& A, const XWindowAttributes& B) {
  const int AW = A.width + 2 * A.border_width, AH = A.height + 2 * A.border_width;
  const int BW = B.width + 2 * B.border_width, BH = B.height + 2 * B.border_width;
  return A.x < B.x + BW && B.x < A.x + AW && A.y < B.y + BH && B.y < A.y + AH;
}

}  // namespace

TCover CoverOf(Display* Dpy, Window W) {
  // Windows of other programs may vanish between the listing and the queries about them; the
  // resulting errors are dropped.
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
