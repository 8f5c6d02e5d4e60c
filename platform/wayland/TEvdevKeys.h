#pragma once

#include <cstdint>

#include "forms/Types.h"

// The keys of a Wayland keyboard as the form layer names them, from their
// evdev codes alone: the keys the clock's windows react to are the same
// physical keys under every layout, so no keymap is needed. The modifiers
// held follow the modifier keys' own presses.
class TEvdevKeys {
 public:
  // The virtual key code of an evdev key code; 0 for keys whose meaning
  // depends on the layout (letters, digits) and those the forms never use.
  static Word VirtualKey(std::uint32_t Code);
  // A key went down or up. Returns the virtual key to hand the form for a
  // press, else 0.
  Word Key(std::uint32_t Code, bool Pressed);
  TShiftState Shift() const;
  // The keyboard focus left: keys held now are let go elsewhere.
  void Reset() { FHeld = 0; }

 private:
  // One bit for each modifier key (left and right apart).
  unsigned FHeld = 0;
};
