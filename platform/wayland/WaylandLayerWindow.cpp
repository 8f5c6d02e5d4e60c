#include "platform/wayland/WaylandLayerWindow.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <wayland-client.h>

#include <cmath>
#include <cstdlib>

#include "forms/TForm.h"
#include "platform/wayland/WaylandConnection.h"
#include "viewporter-client-protocol.h"
// The layer shell names an argument "namespace", a C++ keyword.
#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#ifdef ZORBULA_FRACTIONAL_SCALE
#include "fractional-scale-v1-client-protocol.h"
#endif

namespace {

const zwlr_layer_surface_v1_listener LayerListener = {
    [](void* D, zwlr_layer_surface_v1*, uint32_t Serial, uint32_t, uint32_t) {
      static_cast<WaylandLayerWindow*>(D)->Configured(Serial);
    },
    [](void* D, zwlr_layer_surface_v1*) { static_cast<WaylandLayerWindow*>(D)->Closed(); },
};

#ifdef ZORBULA_FRACTIONAL_SCALE
const wp_fractional_scale_v1_listener FractionalListener = {
    [](void* D, wp_fractional_scale_v1*, uint32_t Scale) {
      static_cast<WaylandLayerWindow*>(D)->PreferredScale(Scale);
    },
};
#endif

// The whole of any form.
constexpr TRect Everything{0, 0, 1 << 20, 1 << 20};

}  // namespace

WaylandLayerWindow::WaylandLayerWindow(TForm& Form, WaylandConnection& Connection,
                                       IUiSession& Session, IPlatform& Loop)
    : FForm(Form),
      FSession(Session),
      FLoop(Loop),
      FConnection(Connection),
      FBuffer(Form),
      FFormScale(Form.Scale()) {
  FLayerNumber = TLayerRules::Layer(Form.FormStyle());
  FConnection.SetOutputsChanged([this] { OutputsChanged(); });
  // A picture that waited for the compositor to let a buffer go.
  FConnection.SetDispatched([this] { Draw(); });
}

WaylandLayerWindow::~WaylandLayerWindow() {
  FConnection.SetOutputsChanged(nullptr);
  FConnection.SetDispatched(nullptr);
  Unmap();
  FConnection.Flush();
}

int WaylandLayerWindow::LogicalWidth() const {
  return FForm.Width() * FFormScale;
}

int WaylandLayerWindow::LogicalHeight() const {
  return FForm.Height() * FFormScale;
}

void WaylandLayerWindow::Map() {
  if (FLayer) return;
  const std::vector<TOutputArea> Outputs = FConnection.Outputs();
  // Without an output there is nowhere to show it; it shows when one comes.
  if (Outputs.empty()) return;
  FPlace =
      TLayerRules::Place({FForm.Left(), FForm.Top()}, LogicalWidth(), LogicalHeight(), Outputs);
  FSurface = wl_compositor_create_surface(FConnection.Compositor());
  FConnection.SetPointerTarget(FSurface, this);
  if (FConnection.Viewporter())
    FViewport = wp_viewporter_get_viewport(FConnection.Viewporter(), FSurface);
#ifdef ZORBULA_FRACTIONAL_SCALE
  if (FConnection.FractionalScale()) {
    FFractional = wp_fractional_scale_manager_v1_get_fractional_scale(FConnection.FractionalScale(),
                                                                      FSurface);
    wp_fractional_scale_v1_add_listener(FFractional, &FractionalListener, this);
  }
#endif
  FLayerNumber = TLayerRules::Layer(FForm.FormStyle());
  FLayer = zwlr_layer_shell_v1_get_layer_surface(FConnection.LayerShell(), FSurface,
                                                 FConnection.OutputById(FPlace.Output),
                                                 FLayerNumber, "zorbula");
  zwlr_layer_surface_v1_add_listener(FLayer, &LayerListener, this);
  zwlr_layer_surface_v1_set_anchor(
      FLayer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // Placed exactly, not pushed aside by bars; no keyboard focus, so that
  // starting the clock leaves it where the user works.
  zwlr_layer_surface_v1_set_exclusive_zone(FLayer, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      FLayer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  FConfigured = false;
  FShown = false;
  Apply();
  FConnection.Flush();
}

void WaylandLayerWindow::Unmap() {
  FPressed = FDragging = false;
  if (FSurface) FConnection.SetPointerTarget(FSurface, nullptr);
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
  FConfigured = false;
  // The buffers go with the surface; a new one gets new buffers.
  for (WaylandShmBuffer& B : FShm) B.Free();
}

void WaylandLayerWindow::ChooseScale() {
  int OutputScale = 1;
  for (const TOutputArea& O : FConnection.Outputs())
    if (O.Id == FPlace.Output) OutputScale = O.Scale;
  FScale = TLayerRules::ScaleFor(OutputScale, static_cast<int>(FPreferred120), FViewport);
  FBlock = TLayerRules::Blocks(FFormScale, FScale);
}

void WaylandLayerWindow::Apply() {
  if (!FLayer) return;
  ChooseScale();
  zwlr_layer_surface_v1_set_size(FLayer, LogicalWidth(), LogicalHeight());
  zwlr_layer_surface_v1_set_margin(FLayer, FPlace.Margin.Y, 0, 0, FPlace.Margin.X);
  if (!FConfigured) {
    wl_surface_commit(FSurface);
    return;
  }
  // A new size or scale comes with a picture of its own.
  Draw();
  wl_surface_commit(FSurface);
  FConnection.Flush();
}

void WaylandLayerWindow::Configured(std::uint32_t Serial) {
  zwlr_layer_surface_v1_ack_configure(FLayer, Serial);
  if (FConfigured) return;
  FConfigured = true;
  FUnsent = Everything;
  Draw();
}

void WaylandLayerWindow::Closed() {
  // The compositor took the surface away, as when its output went: it comes
  // back on the outputs there are.
  Unmap();
  OutputsChanged();
}

void WaylandLayerWindow::PreferredScale(std::uint32_t Scale120) {
  if (Scale120 == FPreferred120) return;
  FPreferred120 = Scale120;
  Apply();
}

void WaylandLayerWindow::OutputsChanged() {
  if (!FForm.Visible()) return;
  const std::vector<TOutputArea> Outputs = FConnection.Outputs();
  bool Present = false;
  for (const TOutputArea& O : Outputs) Present = Present || O.Id == FPlace.Output;
  if (FLayer && Present) {
    // Its scale may have changed.
    Apply();
    return;
  }
  if (Outputs.empty()) return;
  const TPoint Back = TLayerRules::OnScreen(ScreenOrigin(), LogicalWidth(), LogicalHeight(),
                                            TLayerRules::Primary(Outputs));
  Unmap();
  FSession.Guarded([&] { FForm.HandleMoved(Back.X, Back.Y); });
  Map();
}

void WaylandLayerWindow::UpdateBounds() {
  if (!FBuffer.Fits(FForm.Width(), FForm.Height())) {
    FBuffer.Resize(FForm.Width(), FForm.Height());
    FUnsent = Everything;
  }
  if (!FLayer) return;
  const TLayerPlace P = TLayerRules::Place({FForm.Left(), FForm.Top()}, LogicalWidth(),
                                           LogicalHeight(), FConnection.Outputs());
  if (P.Found && P.Output != FPlace.Output) {
    // A layer surface stays on the output it was made for.
    Unmap();
    Map();
    return;
  }
  FPlace = P;
  Apply();
}

void WaylandLayerWindow::UpdateVisible() {
  if (FForm.Visible())
    Map();
  else
    Unmap();
  FConnection.Flush();
}

void WaylandLayerWindow::UpdateStyle() {
  const std::uint32_t Layer = TLayerRules::Layer(FForm.FormStyle());
  if (Layer == FLayerNumber || !FLayer) {
    FLayerNumber = Layer;
    return;
  }
  FLayerNumber = Layer;
  if (FConnection.LayerShellVersion() >= ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION) {
    zwlr_layer_surface_v1_set_layer(FLayer, Layer);
    wl_surface_commit(FSurface);
  } else {
    Unmap();
    Map();
  }
  FConnection.Flush();
}

void WaylandLayerWindow::UpdateScale() {
  FFormScale = FForm.Scale();
  FBuffer.Resize(FForm.Width(), FForm.Height());
  FUnsent = Everything;
  UpdateBounds();
}

void WaylandLayerWindow::Invalidate(const TRect& R) {
  FBuffer.Mark(R, FForm.Width(), FForm.Height());
}

void WaylandLayerWindow::Flush() {
  Draw();
}

void WaylandLayerWindow::Draw() {
  if (!FConfigured || !FSurface) return;
  const int W = FForm.Width(), H = FForm.Height();
  const TRect Held = TWindowBuffer::Held(W, H);
  TRect Area = FBuffer.Render(W, H, FShown).Union(FUnsent).Intersect(Held);
  FShown = true;
  if (Area.IsEmpty()) return;
  WaylandShmBuffer* Free = nullptr;
  for (WaylandShmBuffer& B : FShm)
    if (!B.Busy()) Free = &B;
  if (!Free) {
    // Sent once the compositor lets a buffer go.
    FUnsent = Area;
    return;
  }
  const int BW = Held.Width() * FBlock, BH = Held.Height() * FBlock;
  if (Free->Width() != BW || Free->Height() != BH) {
    if (!Free->Resize(FConnection.Shm(), BW, BH)) {
      FUnsent = Area;
      return;
    }
    Area = Held;
  }
  for (WaylandShmBuffer& B : FShm) B.Stale = B.Stale.Union(Area);
  TLayerRules::CopyBlocks(FBuffer.Pixels(), Free->Stale.Intersect(Held), FBlock, Free->Row(0), BW);
  Free->Stale = TRect{};
  if (FScale.Viewport) {
    wl_surface_set_buffer_scale(FSurface, 1);
    wp_viewport_set_destination(FViewport, LogicalWidth(), LogicalHeight());
  } else {
    wl_surface_set_buffer_scale(FSurface, FScale.Buffer);
    if (FViewport) wp_viewport_set_destination(FViewport, -1, -1);
  }
  wl_surface_attach(FSurface, Free->Buffer(), 0, 0);
  wl_surface_damage_buffer(FSurface, Area.Left * FBlock, Area.Top * FBlock, Area.Width() * FBlock,
                           Area.Height() * FBlock);
  wl_surface_commit(FSurface);
  Free->SetBusy();
  FUnsent = TRect{};
  FConnection.Flush();
}

TPoint WaylandLayerWindow::ScreenOrigin() const {
  if (!FLayer) return {FForm.Left(), FForm.Top()};
  return {FPlace.Origin.X + FPlace.Margin.X, FPlace.Origin.Y + FPlace.Margin.Y};
}

void WaylandLayerWindow::RunModal() {
  // The clock window is never shown modally; should a form be, the loop
  // goes on serving both connections until it is done.
  const int Handle = FConnection.Handle();
  while (FForm.Visible() && FForm.ModalResult() == mrNone && !FSession.Quitting()) {
    FLoop.ProcessMessages();
    pollfd P{Handle, POLLIN, 0};
    if (poll(&P, 1, 20) > 0 && !FConnection.Dispatch()) break;
  }
}

void WaylandLayerWindow::PointerMoved(double X, double Y) {
  FPointerX = X;
  FPointerY = Y;
  if (!FPressed) return;
  // While the button is held, wlroots compositors count the pointer from
  // where the surface stood at the press, wherever it has moved since: the
  // way from the press is the surface's way.
  const int DX = static_cast<int>(std::floor(X)) - FPressAt.X;
  const int DY = static_cast<int>(std::floor(Y)) - FPressAt.Y;
  if (!FDragging &&
      (std::abs(DX) >= TLayerRules::DragThreshold || std::abs(DY) >= TLayerRules::DragThreshold))
    FDragging = true;
  if (!FDragging || !FLayer) return;
  FPlace.Margin = {FPressMargin.X + DX, FPressMargin.Y + DY};
  zwlr_layer_surface_v1_set_margin(FLayer, FPlace.Margin.Y, 0, 0, FPlace.Margin.X);
  wl_surface_commit(FSurface);
  FConnection.Flush();
  const TPoint Now = ScreenOrigin();
  FSession.Guarded([&] { FForm.HandleMoved(Now.X, Now.Y); });
}

void WaylandLayerWindow::PointerLeft() {
  FPointerX = FPointerY = -1;
}

void WaylandLayerWindow::PointerButton(std::uint32_t Time, std::uint32_t Code, bool Pressed) {
  TMouseButton Button;
  if (Code == BTN_LEFT)
    Button = mbLeft;
  else if (Code == BTN_RIGHT)
    Button = mbRight;
  else if (Code == BTN_MIDDLE)
    Button = mbMiddle;
  else
    return;
  // The form counts its own pixels; the screen's stay as they are. While a
  // press on the strip holds, the pointer counts from where the surface
  // stood at the press.
  const TPoint Local{static_cast<int>(std::floor(FPointerX)),
                     static_cast<int>(std::floor(FPointerY))};
  const TPoint Origin = ScreenOrigin();
  const TPoint Screen = FPressed ? TPoint{FPressOrigin.X + Local.X, FPressOrigin.Y + Local.Y}
                                 : TPoint{Origin.X + Local.X, Origin.Y + Local.Y};
  const int X = (Screen.X - Origin.X) / FFormScale, Y = (Screen.Y - Origin.Y) / FFormScale;
  TShiftState Shift = 0;
  if (!Pressed) {
    const bool Moved = FDragging;
    FPressed = FDragging = false;
    if (Moved) {
      FSession.Guarded([this] { FForm.HandleMoveEnded(); });
      // Let go over another output: the surface goes over to it.
      UpdateBounds();
    }
    FSession.Guarded([&] { FForm.HandleMouseUp(Button, Shift, X, Y); });
    return;
  }
  if (Code == FLastButton && TLayerRules::DoubleClick(FLastPressTime, FLastPressAt, Time, Screen)) {
    Shift |= ssDouble;
    // A third press starts anew.
    FLastPressAt = {-1000, -1000};
  } else {
    FLastPressAt = Screen;
  }
  FLastPressTime = Time;
  FLastButton = Code;
  FPressed = FDragging = false;
  // A click is not a drag: the move starts once the pointer has gone a few
  // pixels with the button held, the compositor's implicit grab delivering
  // the motion.
  if (Button == mbLeft && FForm.HitTest(X, Y) == THitTest::Caption) {
    FPressed = true;
    FPressAt = Local;
    FPressOrigin = Origin;
    FPressMargin = FPlace.Margin;
    return;
  }
  FSession.Guarded([&] { FForm.HandleMouseDown(Button, Shift, X, Y, Screen.X, Screen.Y); });
}
