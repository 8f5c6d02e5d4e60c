/*
 * Reads the resource text from the server, finds the density in it and reports later changes.
 * XftDpi fetches the property afresh on each call and leaves the parsing to XftDpiIn, which needs
 * no display. Watch installs an event filter at most once; later calls only swap the callback.
 */
#include "platform/x11/X11Resources.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <utility>

#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11Property.h"
#include "platform/x11/X11Window.h"

namespace {

std::string_view Trimmed(std::string_view S) {
  const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\r'; };
  while (!S.empty() && Blank(S.front())) S.remove_prefix(1);
  while (!S.empty() && Blank(S.back())) S.remove_suffix(1);
  return S;
}

// The whole part of a decimal number such as "192" or "144.5"; 0 for
// anything else.
int WholePart(std::string_view Value) {
  constexpr int Limit = 1 << 20;
  int N = 0;
  // The limit applies after each digit, so N * 10 + 9 stays near ten million and cannot overflow
  // an int, however long the number is.
  size_t I = 0;
  for (; I < Value.size() && Value[I] >= '0' && Value[I] <= '9'; ++I)
    N = std::min(Limit, N * 10 + (Value[I] - '0'));
  if (I == 0) return 0;
  // "144.5" stops at the point and gives 144, while "96dpi" stops at the d and gives 0. ".5" has
  // already failed for want of a leading digit.
  if (I < Value.size() && Value[I] != '.') return 0;
  for (size_t J = I + 1; J < Value.size(); ++J)
    if (Value[J] < '0' || Value[J] > '9') return 0;
  return N;
}

}  // namespace

X11Resources::X11Resources(Display* Dpy, IX11EventLoop& Loop)
    : FDisplay(Dpy), FLoop(Loop), FResourceManager(X11Atoms::Of(Dpy, "RESOURCE_MANAGER")) {}

X11Resources::~X11Resources() {
  if (FFiltering) FLoop.RemoveEventFilter(HandleEvent);
}

int X11Resources::XftDpiIn(std::string_view Resources) {
  int Dpi = 0;
  while (!Resources.empty()) {
    const size_t End = Resources.find('\n');
    const std::string_view Line = Resources.substr(0, End);
    // The last line may lack a newline: End is then npos, and the whole rest is taken.
    Resources.remove_prefix(End == std::string_view::npos ? Resources.size() : End + 1);
    const size_t Colon = Line.find(':');
    // The name must match exactly once blanks are trimmed: "Xft.dpi:\t192" gives 192, but a
    // wildcard such as "Xft*dpi" is passed over.
    if (Colon == std::string_view::npos || Trimmed(Line.substr(0, Colon)) != "Xft.dpi") continue;
    // A later line replaces an earlier one, as in the database itself.
    Dpi = WholePart(Trimmed(Line.substr(Colon + 1)));
  }
  return Dpi;
}

int X11Resources::XftDpi() const {
  // The database of the first screen, which is the one xrdb writes.
  const X11Property Resources(FDisplay, RootWindow(FDisplay, 0), FResourceManager, XA_STRING,
                              1 << 20);
  return XftDpiIn(Resources.Text());
}

void X11Resources::Watch(std::function<void()> Changed) {
  FChanged = std::move(Changed);
  // An empty callback leaves the filter installed; HandleEvent checks FChanged before calling it.
  // The destructor removes the filter.
  if (!FChanged || FFiltering) return;
  X11Window(FDisplay, RootWindow(FDisplay, 0)).SelectMore(PropertyChangeMask);
  FLoop.AddEventFilter(HandleEvent, this);
  FFiltering = true;
}

int X11Resources::HandleEvent(void* Event, void* Data) {
  auto* Self = static_cast<X11Resources*>(Data);
  const XEvent& E = *static_cast<const XEvent*>(Event);
  if (E.type == PropertyNotify && E.xproperty.window == RootWindow(Self->FDisplay, 0) &&
      E.xproperty.atom == Self->FResourceManager && Self->FChanged)
    Self->FChanged();
  // Other parts may want the root window's events too.
  return 0;
}
