/*
 * Turns calls on the layer shell interface into Wayland requests for one surface, and passes the
 * compositor's events to the object given to SetEvents. CreateSurface makes the wl_surface and the
 * objects that hang on it. The setters, Attach and DamageBuffer prepare state that takes effect at
 * the next Commit, and Flush pushes the requests out. Requests that need a surface or one of its
 * objects do nothing while it is null.
 */
#include "platform/wayland/WaylandLayerClient.h"

#include <wayland-client.h>

#include "platform/wayland/IWaylandLayerEvents.h"
#include "platform/wayland/WaylandConnection.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument "namespace", a C++ keyword.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#ifdef ZORBULA_FRACTIONAL_SCALE
#include "fractional-scale-v1-client-protocol.h"
#endif

// These numbers go to the protocol unconverted, as Edges does in SetAnchor, so a mismatch has to
// stop the build.
static_assert(IWaylandLayerShell::AnchorTop == ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP);
static_assert(IWaylandLayerShell::AnchorLeft == ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
static_assert(IWaylandLayerShell::KeyboardNone ==
              ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
static_assert(IWaylandLayerShell::KeyboardOnDemand ==
              ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND);
static_assert(IWaylandLayerShell::SetLayerSince == ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION);
static_assert(TLayerRules::TopLayer == ZWLR_LAYER_SHELL_V1_LAYER_TOP);
static_assert(TLayerRules::BottomLayer == ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM);

namespace {

// Data is the client given to add_listener. The events object is looked up at each event, so a
// change through SetEvents counts at once, and null drops the event.
IWaylandLayerEvents* EventsOf(void* Data) {
  return static_cast<WaylandLayerClient*>(Data)->Events();
}

// The entries follow the protocol's order, configure and then closed. The size in configure is
// ignored; only the serial goes on, for AckConfigure.
const zwlr_layer_surface_v1_listener LayerListener = {
    [](void* D, zwlr_layer_surface_v1*, uint32_t Serial, uint32_t, uint32_t) {
      if (IWaylandLayerEvents* E = EventsOf(D)) E->Configured(Serial);
    },
    [](void* D, zwlr_layer_surface_v1*) {
      if (IWaylandLayerEvents* E = EventsOf(D)) E->Closed();
    },
};

#ifdef ZORBULA_FRACTIONAL_SCALE
// Scale counts in 120ths, so 180 means 1.5; it is passed on undivided.
const wp_fractional_scale_v1_listener FractionalListener = {
    [](void* D, wp_fractional_scale_v1*, uint32_t Scale) {
      if (IWaylandLayerEvents* E = EventsOf(D)) E->PreferredScale(Scale);
    },
};
#endif

}  // namespace

WaylandLayerClient::WaylandLayerClient(WaylandConnection& Connection) : FConnection(Connection) {
  // Slot is captured by value so that each buffer reports its own index. FEvents is still null
  // here and is read only at the release.
  for (int Slot = 0; Slot < 2; ++Slot)
    FShm[Slot].OnReleased = [this, Slot] {
      if (FEvents) FEvents->BufferReleased(Slot);
    };
}

WaylandLayerClient::~WaylandLayerClient() {
  // The connection outlives this client and its callbacks capture this, so they have to go first.
  SetEvents(nullptr);
  DestroySurface();
  FConnection.Flush();
}

void WaylandLayerClient::SetEvents(IWaylandLayerEvents* Events) {
  FEvents = Events;
  if (Events) {
    FConnection.SetOutputsChanged([this] {
      if (FEvents) FEvents->OutputsChanged();
    });
    FConnection.SetDispatched([this] {
      if (FEvents) FEvents->Dispatched();
    });
  } else {
    FConnection.SetOutputsChanged(nullptr);
    FConnection.SetDispatched(nullptr);
  }
  // Without a surface there is nothing to route input for yet; CreateSurface then passes FEvents
  // on itself.
  if (FSurface) FConnection.SetInputTarget(FSurface, Events);
}

std::vector<TOutputArea> WaylandLayerClient::Outputs() const {
  return FConnection.Outputs();
}

std::uint32_t WaylandLayerClient::LayerShellVersion() const {
  return FConnection.LayerShellVersion();
}

void WaylandLayerClient::CreateSurface(std::uint32_t Output, std::uint32_t Layer) {
  DestroySurface();
  FSurface = wl_compositor_create_surface(FConnection.Compositor());
  FConnection.SetInputTarget(FSurface, FEvents);
  if (FConnection.Viewporter())
    FViewport = wp_viewporter_get_viewport(FConnection.Viewporter(), FSurface);
#ifdef ZORBULA_FRACTIONAL_SCALE
  if (FConnection.FractionalScale()) {
    FFractional = wp_fractional_scale_manager_v1_get_fractional_scale(FConnection.FractionalScale(),
                                                                      FSurface);
    wp_fractional_scale_v1_add_listener(FFractional, &FractionalListener, this);
  }
#endif
  // Where OutputById gives null, the compositor chooses the output. The new layer surface needs a
  // Commit without a buffer first; a picture may be attached only after the configure that follows
  // has been acknowledged.
  FLayer = zwlr_layer_shell_v1_get_layer_surface(FConnection.LayerShell(), FSurface,
                                                 FConnection.OutputById(Output), Layer, "zorbula");
  zwlr_layer_surface_v1_add_listener(FLayer, &LayerListener, this);
}

void WaylandLayerClient::DestroySurface() {
  // Input is taken back while the surface pointer is still valid. The objects made from the
  // surface go before the surface itself, and the nulls make a second call harmless. The buffers
  // stay until DestroyBuffers.
  if (FSurface) FConnection.SetInputTarget(FSurface, nullptr);
  if (FLayer) zwlr_layer_surface_v1_destroy(FLayer);
#ifdef ZORBULA_FRACTIONAL_SCALE
  if (FFractional) wp_fractional_scale_v1_destroy(FFractional);
#endif
  if (FViewport) wp_viewport_destroy(FViewport);
  if (FSurface) wl_surface_destroy(FSurface);
  FLayer = nullptr;
  FFractional = nullptr;
  FViewport = nullptr;
  FSurface = nullptr;
}

void WaylandLayerClient::SetSize(int Width, int Height) {
  if (FLayer) zwlr_layer_surface_v1_set_size(FLayer, Width, Height);
}

void WaylandLayerClient::SetAnchor(std::uint32_t Edges) {
  if (FLayer) zwlr_layer_surface_v1_set_anchor(FLayer, Edges);
}

// A margin counts only on an anchored edge: with top and left anchored, Right and Bottom have no
// effect.
void WaylandLayerClient::SetMargin(int Top, int Right, int Bottom, int Left) {
  if (FLayer) zwlr_layer_surface_v1_set_margin(FLayer, Top, Right, Bottom, Left);
}

void WaylandLayerClient::SetExclusiveZone(int Zone) {
  if (FLayer) zwlr_layer_surface_v1_set_exclusive_zone(FLayer, Zone);
}

void WaylandLayerClient::SetKeyboardInteractivity(std::uint32_t Mode) {
  if (FLayer) zwlr_layer_surface_v1_set_keyboard_interactivity(FLayer, Mode);
}

void WaylandLayerClient::SetLayer(std::uint32_t Layer) {
  if (FLayer) zwlr_layer_surface_v1_set_layer(FLayer, Layer);
}

// Has to be sent before the Commit that answers this configure.
void WaylandLayerClient::AckConfigure(std::uint32_t Serial) {
  if (FLayer) zwlr_layer_surface_v1_ack_configure(FLayer, Serial);
}

void WaylandLayerClient::SetBufferScale(int Scale) {
  if (FSurface) wl_surface_set_buffer_scale(FSurface, Scale);
}

// The size is in surface units, whatever the buffer's: a 300 by 150 buffer shown at 200 by 100
// gives a scale of 1.5. Passing -1, -1 removes the destination again.
void WaylandLayerClient::SetViewportDestination(int Width, int Height) {
  if (FViewport) wp_viewport_set_destination(FViewport, Width, Height);
}

// Returns the first pixel of the slot's picture, or null when Resize fails. The memory stays with
// FShm[Slot]; Slot must be 0 or 1.
std::uint32_t* WaylandLayerClient::CreateBuffer(int Slot, int Width, int Height) {
  WaylandShmBuffer& B = FShm[Slot];
  if (!B.Resize(FConnection.Shm(), Width, Height)) return nullptr;
  return B.Row(0);
}

void WaylandLayerClient::DestroyBuffers() {
  for (WaylandShmBuffer& B : FShm) B.Free();
}

// From the next Commit the compositor may read this buffer, so its pixels must be left alone until
// BufferReleased names the slot.
void WaylandLayerClient::Attach(int Slot) {
  if (FSurface) wl_surface_attach(FSurface, FShm[Slot].Buffer(), 0, 0);
}

// Counts in buffer pixels, not surface units: at two pixels to the unit, a strip 10 units wide is
// 20 here.
void WaylandLayerClient::DamageBuffer(int X, int Y, int Width, int Height) {
  if (FSurface) wl_surface_damage_buffer(FSurface, X, Y, Width, Height);
}

void WaylandLayerClient::Commit() {
  if (FSurface) wl_surface_commit(FSurface);
}

void WaylandLayerClient::Flush() {
  FConnection.Flush();
}

int WaylandLayerClient::Handle() const {
  return FConnection.Handle();
}

// Handlers run from here may call back into this client; Closed in the layer window, for one,
// destroys the surface.
bool WaylandLayerClient::Dispatch() {
  return FConnection.Dispatch();
}
