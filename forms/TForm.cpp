#include "forms/TForm.h"

#include "forms/TApplication.h"
#include "forms/TBitmap.h"
#include "forms/TCanvas.h"
#include "forms/TPopupMenu.h"

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetVisible(false);
  SetBounds(0, 0, 320, 240);
}

TForm::~TForm() {
  FHost.reset();
}

TPoint TForm::FrameWidth() const {
  if (FBorderStyle == bsDialog && !HasTitleBar()) return {4, 3};
  return {0, 0};
}

TRect TForm::ClientRect() const {
  const TPoint F = FrameWidth();
  return TRect{F.X, F.Y, Width() - F.X, Height() - F.Y};
}

void TForm::SetBorderStyle(TFormBorderStyle S) {
  if (S == FBorderStyle) return;
  FBorderStyle = S;
  InvalidateRect(TRect{0, 0, Width(), Height()});
  if (FHost) FHost->UpdateStyle();
}

void TForm::SetFormStyle(TFormStyle S) {
  if (S == FFormStyle) return;
  FFormStyle = S;
  if (FHost) FHost->UpdateStyle();
}

void TForm::SetCaption(const std::string& C) {
  if (C == FCaption) return;
  FCaption = C;
  if (FHost) FHost->UpdateCaption();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::Close() {
  // Close requests can come in twos (a key pressed twice, the menu and the
  // window manager at once), also while the close handler waits in a message
  // box. One that comes while a close is handled, or once the program is
  // ending, does nothing: the handler has released what it used.
  if (FClosing || (Application && Application->Terminated())) return;
  FClosing = true;
  TCloseAction Action = caHide;
  try {
    if (OnClose) OnClose(this, Action);
  } catch (...) {
    FClosing = false;
    throw;
  }
  FClosing = false;
  if (Action == caNone) return;
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  Hide();
}

int TForm::ShowModal() {
  FModalResult = 0;
  Show();
  if (FHost) FHost->RunModal();
  Hide();
  return FModalResult;
}

void TForm::BringToFront() {
  if (FHost) FHost->BringToTop();
}

void TForm::HandleNeeded() {
  if (!FHost && Application && Application->HasPlatform())
    FHost = Application->Platform().CreateWindowHost(*this);
}

void TForm::Render(TBitmap& Target, const TRect& Clip) {
  PaintTree(Target.Canvas(), {0, 0}, Clip.Intersect(TRect{0, 0, Width(), Height()}));
}

void TForm::InvalidateRect(const TRect& R) {
  const TRect Area = R.Intersect(TRect{0, 0, Width(), Height()});
  if (Area.IsEmpty()) return;
  FDirty = FDirty.Union(Area);
  if (FHost) FHost->Invalidate(Area);
}

void TForm::Update() {
  if (FHost) FHost->Flush();
}

void TForm::Paint(TCanvas& Canvas, TPoint Origin) {
  TWinControl::Paint(Canvas, Origin);
  const TPoint F = FrameWidth();
  if (F.X == 0 && F.Y == 0) return;
  // A raised two-line edge: light above and left, dark below and right; the
  // rest of the frame is face colour.
  const int R = Origin.X + Width() - 1, B = Origin.Y + Height() - 1;
  const TColor Lines[2][2] = {{cl3DLight, cl3DDkShadow}, {clBtnHighlight, clBtnShadow}};
  for (int I = 0; I < 2; ++I) {
    Canvas.Brush.Color = Lines[I][0];
    Canvas.FillRect(TRect{Origin.X + I, Origin.Y + I, R - I, Origin.Y + I + 1});
    Canvas.FillRect(TRect{Origin.X + I, Origin.Y + I, Origin.X + I + 1, B - I});
    Canvas.Brush.Color = Lines[I][1];
    Canvas.FillRect(TRect{Origin.X + I, B - I, R - I + 1, B - I + 1});
    Canvas.FillRect(TRect{R - I, Origin.Y + I, R - I + 1, B - I + 1});
  }
}

void TForm::AddShowHook(const std::shared_ptr<std::function<void()>>& Hook) {
  FShowHooks.push_back(Hook);
}

void TForm::VisibleChanged() {
  if (Visible()) HandleNeeded();
  if (FHost) FHost->UpdateVisible();
  if (Visible()) {
    // Hooks whose holders are gone are dropped on the way.
    std::erase_if(FShowHooks, [](const auto& Hook) { return Hook.expired(); });
    for (const auto& Weak : std::vector(FShowHooks))
      if (const auto Hook = Weak.lock()) (*Hook)();
    if (OnShow) OnShow(this);
  } else if (OnHide) {
    OnHide(this);
  }
}

void TForm::BoundsChanged() {
  if (FHost && !FHostMoving) FHost->UpdateBounds();
}

void TForm::HandleMoved(int Left, int Top) {
  FHostMoving = true;
  SetBounds(Left, Top, Width(), Height());
  FHostMoving = false;
}

THitTest TForm::HitTest(int X, int Y) {
  if (!ClientRect().Contains(X, Y)) return THitTest::Nowhere;
  TPoint Local;
  TControl* Target = ControlAtPos(X, Y, Local);
  // The form's own surface (and what is drawn on it) moves the window when it
  // has no title bar to take hold of.
  const bool Surface = Target == this || (!Target->IsWindowed() && Target->Parent() == this);
  if (!HasTitleBar() && Surface) return THitTest::Caption;
  return THitTest::Client;
}

void TForm::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                            int ScreenY) {
  const THitTest Hit = HitTest(X, Y);
  if (Hit == THitTest::Nowhere) return;
  if (Hit == THitTest::Caption) {
    // The surface acts as a title bar: no control events, but its menu.
    if (Button == mbRight) PopupAt(this, ScreenX, ScreenY);
    return;
  }
  TPoint Local;
  TControl* Target = ControlAtPos(X, Y, Local);
  FMouseTarget = Target;
  if (!Target->Enabled()) return;
  Target->MouseDown(Button, Shift, Local.X, Local.Y);
  if (Button == mbRight) PopupAt(Target, ScreenX, ScreenY);
}

void TForm::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TControl* Target = FMouseTarget;
  FMouseTarget = nullptr;
  if (!Target || !Target->Enabled()) return;
  const TPoint O = Target->WindowOrigin();
  Target->MouseUp(Button, Shift, X - O.X, Y - O.Y);
  if (Button == mbLeft && !(Shift & ssDouble) &&
      TRect::Bounds(O.X, O.Y, Target->Width(), Target->Height()).Contains(X, Y))
    Target->Click();
}

void TForm::HandleKeyDown(Word Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TForm::PopupAt(TControl* Target, int ScreenX, int ScreenY) {
  for (TControl* C = Target; C; C = C->Parent()) {
    if (TPopupMenu* Menu = C->PopupMenu()) {
      Menu->SetPopupComponent(Target);
      Menu->Popup(ScreenX, ScreenY);
      return;
    }
  }
}
