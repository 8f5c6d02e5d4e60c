/*
 * Reads the property once, in the constructor; the accessors only interpret the reply by its
 * format, 8 or 32 bits. The object owns the buffer Xlib allocated and frees it at the end.
 */
#include "platform/x11/X11Property.h"

#include <X11/Xatom.h>

#include <algorithm>

X11Property::X11Property(Display* Dpy, Window W, Atom Name, Atom Type, long MaxItems) {
  Atom ActualType = None;
  unsigned long After = 0;
  // On failure FType stays None and FData null, so the accessors report no property and no items.
  if (XGetWindowProperty(Dpy, W, Name, 0, MaxItems, False, Type, &ActualType, &FFormat, &FCount,
                         &After, &FData) != Success)
    return;
  FType = ActualType;
  // Of another type than asked for, the property comes without items.
  if (Type != AnyPropertyType && ActualType != Type) FCount = 0;
}

X11Property::~X11Property() {
  if (FData) XFree(FData);
}

// The span points into FData and must not outlive this object; Text() copies instead.
std::span<const unsigned long> X11Property::Items() const {
  if (FFormat != 32 || !FData) return {};
  return {reinterpret_cast<const unsigned long*>(FData), FCount};
}

bool X11Property::Holds(Atom A) const {
  const std::span<const unsigned long> All = Items();
  return std::find(All.begin(), All.end(), A) != All.end();
}

Window X11Property::OnlyWindow() const {
  const std::span<const unsigned long> All = Items();
  // A list of two windows gives 0, just as an empty one does.
  return All.size() == 1 ? static_cast<Window>(All[0]) : 0;
}

std::string X11Property::Text() const {
  if (FFormat != 8 || !FData) return {};
  return std::string(reinterpret_cast<const char*>(FData), FCount);
}

void X11Property::Set(Display* Dpy, Window W, Atom Name, Atom Type, std::span<const long> Items) {
  XChangeProperty(Dpy, W, Name, Type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(Items.data()),
                  static_cast<int>(Items.size()));
}
