#include "platform/wayland/WaylandLayerWindow.h"

#include <linux/input-event-codes.h>
#include <poll.h>

#include <cmath>
#include <cstdlib>

#include "forms/TForm.h"
#include "platform/wayland/WaylandLayerClient.h"

namespace {

// The whole of any form.
constexpr TRect Everything{0, 0, 1 << 20, 1 << 20};

}  // namespace

WaylandLayerWindow::WaylandLayerWindow(TForm& Form, WaylandConnection& Connection,
                                       IUiSession& Session, IPlatform& Loop)
    : WaylandLayerWindow(Form, std::make_unique<WaylandLayerClient>(Connection), Session, Loop) {}

WaylandLayerWindow::WaylandLayerWindow(TForm& Form, std::unique_ptr<IWaylandLayerShell> Shell,
                                       IUiSession& Session, IPlatform& Loop)
    : FForm(Form),
      FSession(Session),
      FLoop(Loop),
      FShell(std::move(Shell)),
      FBuffer(Form),
      FFormScale(Form.Scale()) {
  FLayerNumber = TLayerRules::Layer(Form.FormStyle());
  FShell->SetEvents(this);
  // What a pass of the loop changed goes out in one picture, as a tick
  // changes several parts of the clock one after the other: one commit for
  // the compositor to take in, one buffer for it to hand back.
  FLoop.SetBeforeWait([this] { Draw(); });
}

WaylandLayerWindow::~WaylandLayerWindow() {
  FLoop.SetBeforeWait(nullptr);
  FShell->SetEvents(nullptr);
  Unmap();
  FShell->Flush();
}

int WaylandLayerWindow::LogicalWidth() const {
  return FForm.Width() * FFormScale;
}

int WaylandLayerWindow::LogicalHeight() const {
  return FForm.Height() * FFormScale;
}

void WaylandLayerWindow::Map() {
  if (FMapped) return;
  const std::vector<TOutputArea> Outputs = FShell->Outputs();
  // Without an output there is nowhere to show it; it shows when one comes.
  if (Outputs.empty()) return;
  FPlace =
      TLayerRules::Place({FForm.Left(), FForm.Top()}, LogicalWidth(), LogicalHeight(), Outputs);
  FLayerNumber = TLayerRules::Layer(FForm.FormStyle());
  FShell->CreateSurface(FPlace.Output, FLayerNumber);
  FMapped = true;
  FShell->SetAnchor(IWaylandLayerShell::AnchorTop | IWaylandLayerShell::AnchorLeft);
  // Placed exactly, not pushed aside by bars; no keyboard focus, so that
  // starting the clock leaves it where the user works.
  FShell->SetExclusiveZone(-1);
  FShell->SetKeyboardInteractivity(IWaylandLayerShell::KeyboardNone);
  FConfigured = false;
  FShown = false;
  FFocusOnDemand = false;
  Apply();
  FShell->Flush();
}

void WaylandLayerWindow::Unmap() {
  FPressed = FDragging = false;
  FKeys.Reset();
  if (!FMapped) return;
  FShell->DestroySurface();
  FMapped = false;
  FConfigured = false;
  // The buffers go with the surface; a new one gets new buffers.
  FShell->DestroyBuffers();
  for (TPicture& P : FPictures) P = TPicture{};
}

void WaylandLayerWindow::ChooseScale() {
  int OutputScale = 1;
  for (const TOutputArea& O : FShell->Outputs())
    if (O.Id == FPlace.Output) OutputScale = O.Scale;
  FScale =
      TLayerRules::ScaleFor(OutputScale, static_cast<int>(FPreferred120), FShell->HasViewport());
  FBlock = TLayerRules::Blocks(FFormScale, FScale);
}

void WaylandLayerWindow::Apply() {
  if (!FMapped) return;
  const TBufferScale Was = FScale;
  const int WasBlock = FBlock;
  ChooseScale();
  // A new scale needs the whole picture anew, not only what changes next.
  if (FBlock != WasBlock || FScale.Buffer != Was.Buffer || FScale.Viewport != Was.Viewport)
    FUnsent = Everything;
  FShell->SetSize(LogicalWidth(), LogicalHeight());
  FShell->SetMargin(FPlace.Margin.Y, 0, 0, FPlace.Margin.X);
  if (!FConfigured) {
    FShell->Commit();
    return;
  }
  // A new size or scale comes with a picture of its own.
  Draw();
  FShell->Commit();
  FShell->Flush();
}

void WaylandLayerWindow::Configured(std::uint32_t Serial) {
  if (!FMapped) return;
  FShell->AckConfigure(Serial);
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

void WaylandLayerWindow::BufferReleased(int Slot) {
  FPictures[Slot].Busy = false;
}

void WaylandLayerWindow::OutputsChanged() {
  if (!FForm.Visible()) return;
  const std::vector<TOutputArea> Outputs = FShell->Outputs();
  bool Present = false;
  for (const TOutputArea& O : Outputs) Present = Present || O.Id == FPlace.Output;
  if (FMapped && Present) {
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
  if (!FMapped) return;
  const TLayerPlace P = TLayerRules::Place({FForm.Left(), FForm.Top()}, LogicalWidth(),
                                           LogicalHeight(), FShell->Outputs());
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
  FShell->Flush();
}

void WaylandLayerWindow::UpdateStyle() {
  const std::uint32_t Layer = TLayerRules::Layer(FForm.FormStyle());
  if (Layer == FLayerNumber || !FMapped) {
    FLayerNumber = Layer;
    return;
  }
  FLayerNumber = Layer;
  if (FShell->LayerShellVersion() >= IWaylandLayerShell::SetLayerSince) {
    FShell->SetLayer(Layer);
    FShell->Commit();
  } else {
    Unmap();
    Map();
  }
  FShell->Flush();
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
  // Drawn and sent when the loop has served this pass.
}

void WaylandLayerWindow::Draw() {
  if (!FConfigured || !FMapped) return;
  const int W = FForm.Width(), H = FForm.Height();
  const TRect Held = TWindowBuffer::Held(W, H);
  TRect Area = FBuffer.Render(W, H, FShown).Union(FUnsent).Intersect(Held);
  FShown = true;
  if (Area.IsEmpty()) return;
  int Slot = -1;
  for (int S = 0; S < 2; ++S)
    if (!FPictures[S].Busy) Slot = S;
  if (Slot < 0) {
    // Sent once the compositor lets a buffer go.
    FUnsent = Area;
    return;
  }
  TPicture& Free = FPictures[Slot];
  const int BW = Held.Width() * FBlock, BH = Held.Height() * FBlock;
  if (Free.Width != BW || Free.Height != BH) {
    Free = TPicture{};
    Free.Pixels = FShell->CreateBuffer(Slot, BW, BH);
    if (!Free.Pixels) {
      FUnsent = Area;
      return;
    }
    Free.Width = BW;
    Free.Height = BH;
    Free.Stale = Everything;
    Area = Held;
  }
  for (TPicture& P : FPictures) P.Stale = P.Stale.Union(Area);
  TLayerRules::CopyBlocks(FBuffer.Pixels(), Free.Stale.Intersect(Held), FBlock, Free.Pixels, BW);
  Free.Stale = TRect{};
  if (FScale.Viewport) {
    FShell->SetBufferScale(1);
    FShell->SetViewportDestination(LogicalWidth(), LogicalHeight());
  } else {
    FShell->SetBufferScale(FScale.Buffer);
    if (FShell->HasViewport()) FShell->SetViewportDestination(-1, -1);
  }
  FShell->Attach(Slot);
  FShell->DamageBuffer(Area.Left * FBlock, Area.Top * FBlock, Area.Width() * FBlock,
                       Area.Height() * FBlock);
  FShell->Commit();
  Free.Busy = true;
  FUnsent = TRect{};
  FShell->Flush();
}

TPoint WaylandLayerWindow::ScreenOrigin() const {
  if (!FMapped) return {FForm.Left(), FForm.Top()};
  return {FPlace.Origin.X + FPlace.Margin.X, FPlace.Origin.Y + FPlace.Margin.Y};
}

void WaylandLayerWindow::RunModal() {
  // The clock window is never shown modally; should a form be, the loop
  // goes on serving both connections until it is done.
  const int Handle = FShell->Handle();
  while (FForm.Visible() && FForm.ModalResult() == mrNone && !FSession.Quitting()) {
    FLoop.ProcessMessages();
    pollfd P{Handle, POLLIN, 0};
    if (poll(&P, 1, 20) > 0 && !FShell->Dispatch()) break;
  }
}

void WaylandLayerWindow::PointerMoved(double X, double Y) {
  FPointerX = X;
  FPointerY = Y;
  // Under ordinary windows the clock may be interactive as soon as the
  // pointer is over it, so that the first click already gives it the keys.
  if (!FFocusOnDemand && FLayerNumber == TLayerRules::BottomLayer) AskFocus(true);
  if (!FPressed) return;
  // While the button is held, wlroots compositors count the pointer from
  // where the surface stood at the press, wherever it has moved since: the
  // way from the press is the surface's way.
  const int DX = static_cast<int>(std::floor(X)) - FPressAt.X;
  const int DY = static_cast<int>(std::floor(Y)) - FPressAt.Y;
  if (!FDragging &&
      (std::abs(DX) >= TLayerRules::DragThreshold || std::abs(DY) >= TLayerRules::DragThreshold))
    FDragging = true;
  if (!FDragging || !FMapped) return;
  FPlace.Margin = {FPressMargin.X + DX, FPressMargin.Y + DY};
  FShell->SetMargin(FPlace.Margin.Y, 0, 0, FPlace.Margin.X);
  FShell->Commit();
  FShell->Flush();
  const TPoint Now = ScreenOrigin();
  FSession.Guarded([&] { FForm.HandleMoved(Now.X, Now.Y); });
}

void WaylandLayerWindow::PointerLeft() {
  FPointerX = FPointerY = -1;
  if (FFocusOnDemand) AskFocus(false);
}

void WaylandLayerWindow::AskFocus(bool On) {
  // sway 1.7 gives an interactive surface in the top layer the focus at
  // every commit, whatever the user does, and one in the bottom layer only
  // when it is clicked: the clock is interactive only from a click on it (or
  // in the bottom layer from the pointer's coming) until the pointer leaves
  // it, so that it never takes the keys from the window the user types in.
  if (!FMapped || FShell->LayerShellVersion() < IWaylandLayerShell::OnDemandSince) return;
  FShell->SetKeyboardInteractivity(On ? IWaylandLayerShell::KeyboardOnDemand
                                      : IWaylandLayerShell::KeyboardNone);
  FShell->Commit();
  FShell->Flush();
  FFocusOnDemand = On;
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
  // The keys the form handles (F1) reach it once the user has clicked it.
  if (Button == mbLeft && !FFocusOnDemand) AskFocus(true);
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

void WaylandLayerWindow::Key(std::uint32_t Code, bool Pressed) {
  const Word VirtualKey = FKeys.Key(Code, Pressed);
  if (!VirtualKey) return;
  const TShiftState Shift = FKeys.Shift();
  FSession.Guarded([&] { FForm.HandleKeyDown(VirtualKey, Shift); });
}
