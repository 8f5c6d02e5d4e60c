#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wayland/TLayerRules.h"

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_pointer;
struct wl_keyboard;
struct wl_output;
struct wl_surface;
struct zwlr_layer_shell_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

class IWaylandInputTarget;

// The connection to the Wayland compositor and the globals the clock window
// uses: compositor, shared memory, the layer shell, the outputs (with their
// logical geometry from xdg-output where offered), the seat's pointer and
// keyboard, and the viewporter and fractional scale where offered.
class WaylandConnection {
 public:
  // Connects to WAYLAND_DISPLAY; null when there is no compositor, or it
  // offers no layer shell (GNOME, weston): the clock stays an X11 window.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  int Handle() const;
  // Reads and handles what the compositor sent; false once the connection
  // is lost.
  bool Dispatch();
  // Sends what was asked; the event loop sleeps afterwards.
  void Flush();
  // Waits for the compositor to answer everything asked so far.
  void Roundtrip();

  std::vector<TOutputArea> Outputs() const;
  wl_output* OutputById(std::uint32_t Id) const;
  // Runs whenever an output comes, goes or changes.
  void SetOutputsChanged(std::function<void()> Callback) { FOutputsChanged = std::move(Callback); }
  // Runs after each Dispatch that kept the connection.
  void SetDispatched(std::function<void()> Callback) { FDispatched = std::move(Callback); }

  wl_compositor* Compositor() const { return FCompositor; }
  wl_shm* Shm() const { return FShm; }
  zwlr_layer_shell_v1* LayerShell() const { return FLayerShell; }
  std::uint32_t LayerShellVersion() const { return FLayerShellVersion; }
  wp_viewporter* Viewporter() const { return FViewporter; }
  wp_fractional_scale_manager_v1* FractionalScale() const { return FFractional; }

  // The pointer's events over Surface, and the keys while Surface has the
  // keyboard focus, go to Target, until it is taken back with null.
  void SetInputTarget(wl_surface* Surface, IWaylandInputTarget* Target);

  struct Output;

 private:
  WaylandConnection() = default;
  void Global(wl_registry* Registry, std::uint32_t Name, const char* Interface,
              std::uint32_t Version);
  void GlobalRemoved(std::uint32_t Name);
  void WatchOutput(Output& O);
  void PointerEnter(wl_surface* Surface, double X, double Y);
  void PointerLeave();
  void PointerMotion(double X, double Y);
  void PointerButton(std::uint32_t Time, std::uint32_t Button, std::uint32_t State);
  void OutputsChanged();
  void SeatCapabilities(std::uint32_t Caps);
  void KeyboardEnter(wl_surface* Surface);
  void KeyboardLeave();
  void Key(std::uint32_t Code, std::uint32_t State);

  friend struct WaylandListeners;

  wl_display* FDisplay = nullptr;
  wl_registry* FRegistry = nullptr;
  wl_compositor* FCompositor = nullptr;
  wl_shm* FShm = nullptr;
  wl_seat* FSeat = nullptr;
  wl_pointer* FPointer = nullptr;
  wl_keyboard* FKeyboard = nullptr;
  zwlr_layer_shell_v1* FLayerShell = nullptr;
  std::uint32_t FLayerShellVersion = 0;
  zxdg_output_manager_v1* FXdgOutputs = nullptr;
  wp_viewporter* FViewporter = nullptr;
  wp_fractional_scale_manager_v1* FFractional = nullptr;
  std::vector<std::unique_ptr<Output>> FOutputs;
  std::function<void()> FOutputsChanged;
  std::function<void()> FDispatched;
  wl_surface* FTargetSurface = nullptr;
  IWaylandInputTarget* FTarget = nullptr;
  // The surface the pointer is over now, and the one with the keyboard
  // focus.
  wl_surface* FPointerSurface = nullptr;
  wl_surface* FKeyboardSurface = nullptr;
};
