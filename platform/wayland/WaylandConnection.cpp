/*
 * Holds the connection to the compositor: it binds the globals it needs, keeps the list of outputs
 * and hands pointer and keyboard events to one input target. Open connects and makes two round
 * trips; after that Dispatch reads and handles what arrives on Handle's descriptor. The protocol
 * callbacks run inside those calls and find the connection, or an Output, through their user data,
 * so both must keep their address while their proxies live. Input reaches the target only while
 * the surface under the pointer, or with the keyboard focus, is the target's own.
 */
#include "platform/wayland/WaylandConnection.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/wayland/IWaylandInputTarget.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument "namespace", a C++ keyword.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#include "xdg-output-unstable-v1-client-protocol.h"
#ifdef ZORBULA_FRACTIONAL_SCALE
#include "fractional-scale-v1-client-protocol.h"
#endif

// One bound output. Its address is the user data of both its listeners, so it is held by pointer
// and must outlive Proxy and Xdg.
struct WaylandConnection::Output {
  WaylandConnection* Owner = nullptr;
  std::uint32_t Name = 0;
  wl_output* Proxy = nullptr;
  zxdg_output_v1* Xdg = nullptr;
  // wl_output's own geometry: its place, its current mode in buffer pixels
  // and its scale.
  int X = 0, Y = 0, ModeW = 0, ModeH = 0, Scale = 1;
  // xdg-output's logical geometry, once reported.
  bool HasLogical = false;
  int LX = 0, LY = 0, LW = 0, LH = 0;
};

// The C callbacks of the protocol objects, each handing on to the
// connection.
struct WaylandListeners {
  using C = WaylandConnection;
  using O = WaylandConnection::Output;

  // libwayland keeps a pointer to a listener table rather than a copy, so the tables are static.
  static constexpr wl_registry_listener Registry = {
      [](void* D, wl_registry* R, uint32_t Name, const char* Interface, uint32_t Version) {
        static_cast<C*>(D)->Global(R, Name, Interface, Version);
      },
      [](void* D, wl_registry*, uint32_t Name) { static_cast<C*>(D)->GlobalRemoved(Name); }};

  static constexpr wl_output_listener Output = {
      [](void* D, wl_output*, int32_t X, int32_t Y, int32_t, int32_t, int32_t, const char*,
         const char*, int32_t) {
        auto* Out = static_cast<O*>(D);
        Out->X = X;
        Out->Y = Y;
      },
      [](void* D, wl_output*, uint32_t Flags, int32_t W, int32_t H, int32_t) {
        // An output may list modes it is not using; only the current one gives its size.
        if (!(Flags & WL_OUTPUT_MODE_CURRENT)) return;
        auto* Out = static_cast<O*>(D);
        Out->ModeW = W;
        Out->ModeH = H;
      },
      [](void* D, wl_output*) { static_cast<O*>(D)->Owner->OutputsChanged(); },
      [](void* D, wl_output*, int32_t Factor) { static_cast<O*>(D)->Scale = Factor; },
      // Names and descriptions (version 4) are not bound.
      nullptr,
      nullptr,
  };

  static constexpr zxdg_output_v1_listener XdgOutput = {
      [](void* D, zxdg_output_v1*, int32_t X, int32_t Y) {
        auto* Out = static_cast<O*>(D);
        Out->LX = X;
        Out->LY = Y;
        Out->HasLogical = true;
      },
      [](void* D, zxdg_output_v1*, int32_t W, int32_t H) {
        auto* Out = static_cast<O*>(D);
        Out->LW = W;
        Out->LH = H;
        Out->HasLogical = true;
      },
      [](void* D, zxdg_output_v1*) { static_cast<O*>(D)->Owner->OutputsChanged(); },
      [](void*, zxdg_output_v1*, const char*) {},
      [](void*, zxdg_output_v1*, const char*) {},
  };

  static constexpr wl_seat_listener Seat = {
      [](void* D, wl_seat*, uint32_t Caps) { static_cast<C*>(D)->SeatCapabilities(Caps); },
      [](void*, wl_seat*, const char*) {},
  };

  static constexpr wl_pointer_listener Pointer = {
      [](void* D, wl_pointer*, uint32_t, wl_surface* S, wl_fixed_t X, wl_fixed_t Y) {
        // Coordinates come as 24.8 fixed point: 2560 is 10.0.
        static_cast<C*>(D)->PointerEnter(S, wl_fixed_to_double(X), wl_fixed_to_double(Y));
      },
      [](void* D, wl_pointer*, uint32_t, wl_surface*) { static_cast<C*>(D)->PointerLeave(); },
      [](void* D, wl_pointer*, uint32_t, wl_fixed_t X, wl_fixed_t Y) {
        static_cast<C*>(D)->PointerMotion(wl_fixed_to_double(X), wl_fixed_to_double(Y));
      },
      [](void* D, wl_pointer*, uint32_t, uint32_t Time, uint32_t Button, uint32_t State) {
        static_cast<C*>(D)->PointerButton(Time, Button, State);
      },
      [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
      [](void*, wl_pointer*) {},
      [](void*, wl_pointer*, uint32_t) {},
      [](void*, wl_pointer*, uint32_t, uint32_t) {},
      [](void*, wl_pointer*, uint32_t, int32_t) {},
      // High-resolution scrolling (version 8) is not bound.
      nullptr,
  };

  static constexpr wl_keyboard_listener Keyboard = {
      // The keys the clock handles are known by their evdev codes, the same
      // under every layout: no keymap is read.
      [](void*, wl_keyboard*, uint32_t, int32_t Fd, uint32_t) { close(Fd); },
      [](void* D, wl_keyboard*, uint32_t, wl_surface* S, wl_array*) {
        // The array of keys already held is not handed on; the target hears only of presses and
        // releases that follow.
        static_cast<C*>(D)->KeyboardEnter(S);
      },
      [](void* D, wl_keyboard*, uint32_t, wl_surface*) { static_cast<C*>(D)->KeyboardLeave(); },
      [](void* D, wl_keyboard*, uint32_t, uint32_t, uint32_t Key, uint32_t State) {
        static_cast<C*>(D)->Key(Key, State);
      },
      [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
      // Key repeat (version 4) is not bound.
      nullptr,
  };
};

// Null when there is no compositor to connect to, or when it lacks the layer shell, shared memory
// or a wl_compositor of version 4. The viewporter, the seat and xdg-output may be missing.
std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) return nullptr;
  std::unique_ptr<WaylandConnection> C(new WaylandConnection());
  // Set before any early return, because the destructor disconnects FDisplay without checking it.
  C->FDisplay = Display;
  C->FRegistry = wl_display_get_registry(Display);
  wl_registry_add_listener(C->FRegistry, &WaylandListeners::Registry, C.get());
  // The globals, then what the outputs report of themselves.
  C->Roundtrip();
  if (!C->FLayerShell || !C->FCompositor || !C->FShm) return nullptr;
  // The outputs were bound while the first round trip was handling the globals, so their
  // descriptions come with this second one. Outputs can then be asked as soon as Open returns.
  C->Roundtrip();
  return C;
}

// Objects go before the display they belong to, and each xdg_output before its wl_output. Globals
// that were never offered are null and skipped.
WaylandConnection::~WaylandConnection() {
  if (FPointer) wl_pointer_destroy(FPointer);
  if (FKeyboard) wl_keyboard_destroy(FKeyboard);
  if (FSeat) wl_seat_destroy(FSeat);
  for (auto& O : FOutputs) {
    if (O->Xdg) zxdg_output_v1_destroy(O->Xdg);
    wl_output_destroy(O->Proxy);
  }
  if (FXdgOutputs) zxdg_output_manager_v1_destroy(FXdgOutputs);
  if (FViewporter) wp_viewporter_destroy(FViewporter);
#ifdef ZORBULA_FRACTIONAL_SCALE
  if (FFractional) wp_fractional_scale_manager_v1_destroy(FFractional);
#endif
  if (FLayerShell) zwlr_layer_shell_v1_destroy(FLayerShell);
  if (FShm) wl_shm_destroy(FShm);
  if (FCompositor) wl_compositor_destroy(FCompositor);
  if (FRegistry) wl_registry_destroy(FRegistry);
  wl_display_disconnect(FDisplay);
}

// Called for each global announced, at the start and again later, for instance when a monitor is
// plugged in.
void WaylandConnection::Global(wl_registry* R, std::uint32_t Name, const char* Interface,
                               std::uint32_t Version) {
  const auto Is = [Interface](const wl_interface& I) {
    return std::strcmp(Interface, I.name) == 0;
  };
  // Binding above the offered version is a protocol error, and binding above Most could bring
  // events for which the listener tables hold null. An output offered at version 4 is bound at 2.
  const auto Bind = [&](const wl_interface& I, std::uint32_t Most) {
    return wl_registry_bind(R, Name, &I, std::min(Version, Most));
  };
  if (Is(wl_compositor_interface)) {
    // Version 4 marks damage in buffer pixels.
    if (Version >= 4) FCompositor = static_cast<wl_compositor*>(Bind(wl_compositor_interface, 4));
  } else if (Is(wl_shm_interface)) {
    FShm = static_cast<wl_shm*>(Bind(wl_shm_interface, 1));
  } else if (Is(zwlr_layer_shell_v1_interface)) {
    // Kept as bound, since some layer shell requests exist only from a certain version on.
    FLayerShellVersion = std::min<std::uint32_t>(Version, 4);
    FLayerShell = static_cast<zwlr_layer_shell_v1*>(Bind(zwlr_layer_shell_v1_interface, 4));
  } else if (Is(wl_seat_interface) && !FSeat) {
    // The first seat announced is the one used; later ones are passed over.
    FSeat = static_cast<wl_seat*>(Bind(wl_seat_interface, 1));
    wl_seat_add_listener(FSeat, &WaylandListeners::Seat, this);
  } else if (Is(wl_output_interface)) {
    // Version 2 reports the scale and the end of each change.
    if (Version < 2) return;
    auto O = std::make_unique<Output>();
    O->Owner = this;
    O->Name = Name;
    O->Proxy = static_cast<wl_output*>(Bind(wl_output_interface, 2));
    wl_output_add_listener(O->Proxy, &WaylandListeners::Output, O.get());
    WatchOutput(*O);
    FOutputs.push_back(std::move(O));
  } else if (Is(zxdg_output_manager_v1_interface)) {
    // Version 2: each xdg_output reports done of its own.
    FXdgOutputs = static_cast<zxdg_output_manager_v1*>(Bind(zxdg_output_manager_v1_interface, 2));
    // Globals may come in any order. Outputs announced before the manager get their xdg_output
    // here, later ones when they are bound; WatchOutput skips those that have one.
    for (auto& O : FOutputs) WatchOutput(*O);
  } else if (Is(wp_viewporter_interface)) {
    FViewporter = static_cast<wp_viewporter*>(Bind(wp_viewporter_interface, 1));
#ifdef ZORBULA_FRACTIONAL_SCALE
  } else if (Is(wp_fractional_scale_manager_v1_interface)) {
    FFractional = static_cast<wp_fractional_scale_manager_v1*>(
        Bind(wp_fractional_scale_manager_v1_interface, 1));
#endif
  }
}

void WaylandConnection::WatchOutput(Output& O) {
  if (!FXdgOutputs || O.Xdg) return;
  O.Xdg = zxdg_output_manager_v1_get_xdg_output(FXdgOutputs, O.Proxy);
  zxdg_output_v1_add_listener(O.Xdg, &WaylandListeners::XdgOutput, &O);
}

void WaylandConnection::GlobalRemoved(std::uint32_t Name) {
  const auto It = std::find_if(FOutputs.begin(), FOutputs.end(),
                               [Name](const auto& O) { return O->Name == Name; });
  // Names of all kinds of globals arrive here; those that are not a known output are ignored.
  if (It == FOutputs.end()) return;
  // Both proxies go before the erase frees the Output their listeners point to.
  if ((*It)->Xdg) zxdg_output_v1_destroy((*It)->Xdg);
  wl_output_destroy((*It)->Proxy);
  FOutputs.erase(It);
  // Told after the erase, so that a callback asking for Outputs no longer finds the one that went.
  OutputsChanged();
}

void WaylandConnection::OutputsChanged() {
  if (FOutputsChanged) FOutputsChanged();
}

std::vector<TOutputArea> WaylandConnection::Outputs() const {
  std::vector<TOutputArea> List;
  for (const auto& O : FOutputs) {
    // Keeps the divisions below from dividing by 0 if a scale below 1 is reported.
    const int Scale = O->Scale < 1 ? 1 : O->Scale;
    // Without xdg-output the logical size is estimated from the mode: 3840 x 2160 at scale 2 gives
    // 1920 x 1080.
    TRect Area = O->HasLogical ? TRect::Bounds(O->LX, O->LY, O->LW, O->LH)
                               : TRect::Bounds(O->X, O->Y, O->ModeW / Scale, O->ModeH / Scale);
    // Not yet described: no place to stand on.
    if (Area.IsEmpty()) continue;
    List.push_back({O->Name, Area, Scale});
  }
  return List;
}

// Id is the registry name that Outputs hands out. Null once that output has gone, so an Id kept
// from an earlier list may no longer be found.
wl_output* WaylandConnection::OutputById(std::uint32_t Id) const {
  for (const auto& O : FOutputs)
    if (O->Name == Id) return O->Proxy;
  return nullptr;
}

// Caps is the full set each time, not a change, so it is compared with the devices already held.
void WaylandConnection::SeatCapabilities(std::uint32_t Caps) {
  const bool Has = Caps & WL_SEAT_CAPABILITY_POINTER;
  if (Has && !FPointer) {
    FPointer = wl_seat_get_pointer(FSeat);
    wl_pointer_add_listener(FPointer, &WaylandListeners::Pointer, this);
  } else if (!Has && FPointer) {
    wl_pointer_destroy(FPointer);
    FPointer = nullptr;
    // A destroyed pointer object delivers no leave event, so the target is told here. The keyboard
    // below is handled alike.
    PointerLeave();
  }
  const bool Keys = Caps & WL_SEAT_CAPABILITY_KEYBOARD;
  if (Keys && !FKeyboard) {
    FKeyboard = wl_seat_get_keyboard(FSeat);
    wl_keyboard_add_listener(FKeyboard, &WaylandListeners::Keyboard, this);
  } else if (!Keys && FKeyboard) {
    wl_keyboard_destroy(FKeyboard);
    FKeyboard = nullptr;
    KeyboardLeave();
  }
}

// Makes Target the one receiver of input over Surface; a null Target takes it back.
void WaylandConnection::SetInputTarget(wl_surface* Surface, IWaylandInputTarget* Target) {
  // A surface being taken back must not stay remembered: a later surface could be given the same
  // address and pass for the one the pointer is over.
  if (!Target && Surface == FPointerSurface) FPointerSurface = nullptr;
  if (!Target && Surface == FKeyboardSurface) FKeyboardSurface = nullptr;
  // Taking back a surface that is not the current target's leaves the current target in place.
  if (Target || Surface == FTargetSurface) {
    FTargetSurface = Target ? Surface : nullptr;
    FTarget = Target;
  }
}

void WaylandConnection::PointerEnter(wl_surface* Surface, double X, double Y) {
  // Set first, because PointerMotion compares it. The position that comes with the enter event is
  // handed on as a move, as no motion need follow until the pointer stirs.
  FPointerSurface = Surface;
  PointerMotion(X, Y);
}

void WaylandConnection::PointerLeave() {
  // The target is told before FPointerSurface is cleared, since the test needs it.
  if (FTarget && FPointerSurface == FTargetSurface) FTarget->PointerLeft();
  FPointerSurface = nullptr;
}

void WaylandConnection::PointerMotion(double X, double Y) {
  if (FTarget && FPointerSurface && FPointerSurface == FTargetSurface) FTarget->PointerMoved(X, Y);
}

void WaylandConnection::PointerButton(std::uint32_t Time, std::uint32_t Button,
                                      std::uint32_t State) {
  if (FTarget && FPointerSurface && FPointerSurface == FTargetSurface)
    FTarget->PointerButton(Time, Button, State == WL_POINTER_BUTTON_STATE_PRESSED);
}

void WaylandConnection::KeyboardEnter(wl_surface* Surface) {
  FKeyboardSurface = Surface;
}

void WaylandConnection::KeyboardLeave() {
  if (FTarget && FKeyboardSurface && FKeyboardSurface == FTargetSurface) FTarget->KeyboardLeft();
  FKeyboardSurface = nullptr;
}

void WaylandConnection::Key(std::uint32_t Code, std::uint32_t State) {
  if (FTarget && FKeyboardSurface && FKeyboardSurface == FTargetSurface)
    FTarget->Key(Code, State == WL_KEYBOARD_KEY_STATE_PRESSED);
}

int WaylandConnection::Handle() const {
  // The descriptor belongs to the display: callers may poll it but must not close it.
  return wl_display_get_fd(FDisplay);
}

// False once the connection is lost or has met a protocol error.
bool WaylandConnection::Dispatch() {
  // Events already read are handled first; the rest is read from the
  // connection, which is readable when the loop calls.
  while (wl_display_prepare_read(FDisplay) != 0)
    if (wl_display_dispatch_pending(FDisplay) < 0) return false;
  // Requests still waiting go out before the read.
  wl_display_flush(FDisplay);
  pollfd P{wl_display_get_fd(FDisplay), POLLIN, 0};
  // A timeout of 0 never blocks, even if nothing has arrived. Each successful prepare_read must be
  // ended by either read_events or cancel_read, or other threads reading the display could wait
  // for good.
  if (poll(&P, 1, 0) > 0) {
    if (wl_display_read_events(FDisplay) < 0) return false;
  } else {
    wl_display_cancel_read(FDisplay);
  }
  // Reading only queues the events; their callbacks run here.
  if (wl_display_dispatch_pending(FDisplay) < 0) return false;
  // Runs once the queue is handled, so it sees the state after the whole batch; the Flush after it
  // sends the requests it made.
  if (FDispatched) FDispatched();
  Flush();
  return wl_display_get_error(FDisplay) == 0;
}

void WaylandConnection::Flush() {
  // A full socket (EAGAIN) is sent on the next pass of the loop; a lost
  // connection shows in the next Dispatch.
  wl_display_flush(FDisplay);
}

void WaylandConnection::Roundtrip() {
  // Blocks until the compositor has answered everything sent so far, running callbacks for the
  // events that come meanwhile.
  wl_display_roundtrip(FDisplay);
}
