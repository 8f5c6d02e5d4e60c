#pragma once

#include <cstdint>
#include <vector>

#include "platform/wayland/TLayerRules.h"

class IWaylandLayerEvents;

// The requests a window makes of the compositor for one layer surface (with
// its viewport and fractional scale where offered) and its two pictures,
// and the events it hears back (IWaylandLayerEvents). Values are those of
// the wlr layer-shell protocol.
class IWaylandLayerShell {
 public:
  static constexpr std::uint32_t AnchorTop = 1;
  static constexpr std::uint32_t AnchorLeft = 4;
  static constexpr std::uint32_t KeyboardNone = 0;
  static constexpr std::uint32_t KeyboardOnDemand = 2;
  // The bound version from which set_layer and on-demand keyboard focus
  // exist.
  static constexpr std::uint32_t SetLayerSince = 2;
  static constexpr std::uint32_t OnDemandSince = 4;

  virtual ~IWaylandLayerShell() = default;
  // Where the events go; null takes them back.
  virtual void SetEvents(IWaylandLayerEvents* Events) = 0;
  virtual std::vector<TOutputArea> Outputs() const = 0;
  virtual std::uint32_t LayerShellVersion() const = 0;

  // A new surface and its layer surface on Output, in Layer, named for the
  // compositor; one at a time.
  virtual void CreateSurface(std::uint32_t Output, std::uint32_t Layer) = 0;
  virtual void DestroySurface() = 0;
  // Whether the surface has a viewport, which lets the compositor reduce a
  // larger buffer.
  virtual bool HasViewport() const = 0;
  virtual void SetSize(int Width, int Height) = 0;
  virtual void SetAnchor(std::uint32_t Edges) = 0;
  virtual void SetMargin(int Top, int Right, int Bottom, int Left) = 0;
  virtual void SetExclusiveZone(int Zone) = 0;
  virtual void SetKeyboardInteractivity(std::uint32_t Mode) = 0;
  virtual void SetLayer(std::uint32_t Layer) = 0;
  virtual void AckConfigure(std::uint32_t Serial) = 0;
  virtual void SetBufferScale(int Scale) = 0;
  // -1, -1 leaves the buffer's own size.
  virtual void SetViewportDestination(int Width, int Height) = 0;

  // The picture in Slot (0 or 1) made anew at Width x Height 0x00RRGGBB
  // pixels, rows of Width; null where memory ran out.
  virtual std::uint32_t* CreateBuffer(int Slot, int Width, int Height) = 0;
  virtual void DestroyBuffers() = 0;
  virtual void Attach(int Slot) = 0;
  // In buffer pixels.
  virtual void DamageBuffer(int X, int Y, int Width, int Height) = 0;
  virtual void Commit() = 0;
  // Sends what was asked.
  virtual void Flush() = 0;

  // The connection, for a modal loop that serves it.
  virtual int Handle() const = 0;
  virtual bool Dispatch() = 0;
};
