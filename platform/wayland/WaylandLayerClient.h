/*
 * Declares the client through which WaylandLayerWindow reaches the compositor. It borrows the
 * connection and the events object, and owns the surface, the objects made from it and the two
 * buffers. Surface and buffers have separate lifetimes, each with its own create and destroy
 * calls.
 */
#pragma once

#include "platform/wayland/IWaylandLayerShell.h"
#include "platform/wayland/WaylandShmBuffer.h"

class WaylandConnection;
struct wl_surface;
struct zwlr_layer_surface_v1;
struct wp_viewport;
struct wp_fractional_scale_v1;

// The layer shell client over a live connection: one wl_surface with its
// layer surface, viewport and fractional scale, and two wl_shm pictures.
class WaylandLayerClient : public IWaylandLayerShell {
 public:
  explicit WaylandLayerClient(WaylandConnection& Connection);
  ~WaylandLayerClient() override;
  // A copy would destroy the same protocol objects twice, and the callbacks capture this.
  WaylandLayerClient(const WaylandLayerClient&) = delete;
  WaylandLayerClient& operator=(const WaylandLayerClient&) = delete;

  void SetEvents(IWaylandLayerEvents* Events) override;
  std::vector<TOutputArea> Outputs() const override;
  std::uint32_t LayerShellVersion() const override;
  void CreateSurface(std::uint32_t Output, std::uint32_t Layer) override;
  void DestroySurface() override;
  // Also false before CreateSurface, as the viewport is made with the surface.
  bool HasViewport() const override { return FViewport != nullptr; }
  void SetSize(int Width, int Height) override;
  void SetAnchor(std::uint32_t Edges) override;
  void SetMargin(int Top, int Right, int Bottom, int Left) override;
  void SetExclusiveZone(int Zone) override;
  void SetKeyboardInteractivity(std::uint32_t Mode) override;
  void SetLayer(std::uint32_t Layer) override;
  void AckConfigure(std::uint32_t Serial) override;
  void SetBufferScale(int Scale) override;
  void SetViewportDestination(int Width, int Height) override;
  std::uint32_t* CreateBuffer(int Slot, int Width, int Height) override;
  void DestroyBuffers() override;
  void Attach(int Slot) override;
  void DamageBuffer(int X, int Y, int Width, int Height) override;
  void Commit() override;
  void Flush() override;
  int Handle() const override;
  bool Dispatch() override;

  // From the protocol's callbacks.
  IWaylandLayerEvents* Events() const { return FEvents; }

 private:
  // Must outlive the client, whose destructor still uses it.
  WaylandConnection& FConnection;
  // Not owned; while null, events are dropped.
  IWaylandLayerEvents* FEvents = nullptr;
  wl_surface* FSurface = nullptr;
  zwlr_layer_surface_v1* FLayer = nullptr;
  // May be null even with a surface, where the compositor offers no viewporter.
  wp_viewport* FViewport = nullptr;
  wp_fractional_scale_v1* FFractional = nullptr;
  // Two, so that one can be drawn while the compositor still holds the other; the index is the
  // Slot of the calls above.
  WaylandShmBuffer FShm[2];
};
