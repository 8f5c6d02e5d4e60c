#pragma once

#include <cstdint>

// What the seat's pointer does over one surface, in that surface's logical
// coordinates.
class IWaylandPointerTarget {
 public:
  virtual ~IWaylandPointerTarget() = default;
  virtual void PointerMoved(double X, double Y) = 0;
  virtual void PointerLeft() = 0;
  // Button is the evdev code (BTN_LEFT ...).
  virtual void PointerButton(std::uint32_t Time, std::uint32_t Button, bool Pressed) = 0;
};
