#pragma once

#include <X11/Xlib.h>

#include <span>
#include <string>

// One property of a window, read from the server as it stands: up to
// MaxItems items of the type asked for (AnyPropertyType for any). A window
// that has gone, or has no such property, reads as one that does not exist.
class X11Property {
 public:
  X11Property(Display* Dpy, Window W, Atom Name, Atom Type, long MaxItems);
  ~X11Property();
  X11Property(const X11Property&) = delete;
  X11Property& operator=(const X11Property&) = delete;

  // The window has the property, of whatever type; a property of another
  // type than the one asked for exists but has no items.
  bool Exists() const { return FType != None; }
  // The items of a property of 32-bit items (atoms, windows, cardinals),
  // which Xlib hands over as longs.
  std::span<const unsigned long> Items() const;
  // Whether a list of atoms holds A.
  bool Holds(Atom A) const;
  // The single window a property of type WINDOW names; 0 when it names none.
  Window OnlyWindow() const;
  // The bytes of a property of 8-bit items, as a string.
  std::string Text() const;

  // Replaces the property with Items, 32-bit items of Type.
  static void Set(Display* Dpy, Window W, Atom Name, Atom Type, std::span<const long> Items);

 private:
  Atom FType = None;
  int FFormat = 0;
  unsigned long FCount = 0;
  unsigned char* FData = nullptr;
};
