#pragma once

#include <cstdint>

// What the seat's pointer and keyboard do over one surface, the pointer in
// that surface's logical coordinates.
class IWaylandInputTarget {
 public:
  virtual ~IWaylandInputTarget() = default;
  virtual void PointerMoved(double X, double Y) = 0;
  virtual void PointerLeft() = 0;
  // Button is the evdev code (BTN_LEFT ...).
  virtual void PointerButton(std::uint32_t Time, std::uint32_t Button, bool Pressed) = 0;
  // Code is the evdev code (KEY_F1 ...), whatever the keymap makes of it.
  virtual void Key(std::uint32_t Code, bool Pressed) = 0;
  // The surface lost the keyboard focus: keys held are no longer seen.
  virtual void KeyboardLeft() = 0;
};
