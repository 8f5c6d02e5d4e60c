#pragma once

#include <cstdint>

#include "platform/wayland/IWaylandInputTarget.h"

// What the compositor tells the one layer surface of a layer shell client
// (IWaylandLayerShell), and the input over it.
class IWaylandLayerEvents : public IWaylandInputTarget {
 public:
  // The compositor set the surface's size and state; acked with Serial.
  virtual void Configured(std::uint32_t Serial) = 0;
  // The compositor took the surface away (its output went, say).
  virtual void Closed() = 0;
  // The scale the compositor prefers for the surface, in 120ths.
  virtual void PreferredScale(std::uint32_t Scale120) = 0;
  // The compositor no longer reads the buffer in Slot.
  virtual void BufferReleased(int Slot) = 0;
  // An output came, went or changed.
  virtual void OutputsChanged() = 0;
  // A pass of the event loop handled what the compositor sent.
  virtual void Dispatched() = 0;
};
