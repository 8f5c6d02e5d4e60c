#include "forms/TForm.h"

#include <algorithm>
#include <vector>

#include "forms/TApplication.h"
#include "forms/TBitmap.h"
#include "forms/TButton.h"
#include "forms/TCanvas.h"
#include "forms/TPopupMenu.h"

namespace {

// Calls Action for the control and everything inside it, parents first.
template <class TAction>
void ForEachControl(TControl& Control, TAction&& Action) {
  Action(Control);
  if (!Control.IsWindowed()) return;
  for (TControl* Child : static_cast<TWinControl&>(Control).Controls())
    ForEachControl(*Child, Action);
}

// The first visible and enabled control, parents first, that Match accepts.
template <class TMatch>
TControl* FindShowing(TControl& Control, TMatch&& Match) {
  if (!Control.Visible() || !Control.Enabled()) return nullptr;
  if (Match(Control)) return &Control;
  if (!Control.IsWindowed()) return nullptr;
  for (TControl* Child : static_cast<TWinControl&>(Control).Controls())
    if (TControl* Found = FindShowing(*Child, Match)) return Found;
  return nullptr;
}

}  // namespace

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

int TForm::Scale() const {
  if (FOwnScale > 0) return FOwnScale;
  return Application ? Application->Scale() : 1;
}

void TForm::SetScale(int N) {
  FOwnScale = std::clamp(N, 0, 4);
  ShowScale(false);
}

void TForm::ScaleChanged() {
  ShowScale(true);
}

void TForm::ShowScale(bool FollowsApplication) {
  const int N = Scale();
  if (N == FShownScale) return;
  const int Old = FShownScale;
  FShownScale = N;
  // A form that sets its own scale places itself; one that follows the
  // application's is asked where it goes. The host applies both at once.
  if (FollowsApplication) {
    FRescaling = true;
    try {
      Rescaled(Old);
    } catch (...) {
      // The window still takes the scale, where the form was left.
      FRescaling = false;
      if (FHost) FHost->UpdateScale();
      throw;
    }
    FRescaling = false;
  }
  if (FHost) FHost->UpdateScale();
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
  // A back end that cannot keep a window above has nothing to apply.
  if (FHost && FHost->Capabilities().StayOnTop) FHost->UpdateStyle();
}

void TForm::SetCloseCommandEnabled(bool V) {
  if (V == FCloseCommand) return;
  FCloseCommand = V;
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
  if (FModal) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
    return;
  }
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

TModalResult TForm::ShowModal() {
  // On its way out the program asks the user nothing more.
  if (Application && Application->Quitting()) return mrCancel;
  const TApplication::TModalLoop Loop(Application);
  FModalResult = mrNone;
  FModal = true;
  Show();
  for (;;) {
    if (FHost) FHost->RunModal();
    if (Application && Application->Quitting()) {
      FModalResult = mrCancel;
      break;
    }
    if (FModalResult == mrNone || !Visible()) break;
    // An error in OnClose is reported and keeps the form open.
    TCloseAction Action = caHide;
    bool Raised = true;
    const auto Closing = [this, &Action, &Raised] {
      if (OnClose) OnClose(this, Action);
      Raised = false;
    };
    if (Application)
      Application->Guarded(Closing);
    else
      Closing();
    if (!Raised && Action != caNone) break;
    FModalResult = mrNone;
  }
  FModal = false;
  Hide();
  return FModalResult;
}

void TForm::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  FActiveControl = Control;
  if (FHost) FHost->FocusChanged();
}

TWinControl* TForm::FindNextControl(TWinControl* Current, bool GoForward) const {
  std::vector<TWinControl*> Order;
  GetTabOrderList(Order);
  const int N = static_cast<int>(Order.size());
  const auto At = std::find(Order.begin(), Order.end(), Current);
  const int Start = At == Order.end() ? -1 : static_cast<int>(At - Order.begin());
  for (int Step = 1; Step <= N; ++Step) {
    int I;
    if (Start < 0)
      I = GoForward ? Step - 1 : N - Step;
    else
      I = ((Start + (GoForward ? Step : -Step)) % N + N) % N;
    TWinControl* C = Order[static_cast<size_t>(I)];
    if (C != Current && C->TabStop() && C->CanFocus()) return C;
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* Current, bool GoForward) {
  if (TWinControl* Next = FindNextControl(Current, GoForward)) SetActiveControl(Next);
}

void TForm::HandleCloseRequest() {
  if (Embedded())
    HandleUndocked();
  else if (FCloseCommand)
    Close();
}

void TForm::SetParentWindow(TWindowHandle Parent) {
  if (Parent == FParentWindow && !FDocking) return;
  FParentWindow = Parent;
  FDocking = false;
  HandleNeeded();
  if (FHost) FHost->SetParentWindow(Parent);
}

bool TForm::DockInTray(int Width, int Height) {
  HandleNeeded();
  FParentWindow = 0;
  FDocking = FHost && FHost->Capabilities().TrayDocking && FHost->DockInTray(Width, Height);
  return FDocking;
}

void TForm::HandleDocked(TWindowHandle Socket) {
  if (!FDocking) return;
  FParentWindow = Socket;
  Docked(Socket);
}

void TForm::HandleUndocked() {
  if (!Embedded()) return;
  FParentWindow = 0;
  FDocking = false;
  // The window comes back as a top-level window before the form decides
  // what to show in it.
  if (FHost) FHost->SetParentWindow(0);
  Undocked();
}

void TForm::BringToFront() {
  if (FHost) FHost->BringToTop();
}

void TForm::HandleNeeded() {
  if (FHost || !Application || !Application->HasPlatform()) return;
  // The new host takes the scale from the form.
  FShownScale = Scale();
  FHost = Application->Platform().CreateWindowHost(*this);
  ControlChanged(*this);
}

void TForm::CenterOnScreen() {
  // The window is Scale() times the form's size on the screen.
  const TRect Screen = Application->Platform().WindowSystem().PrimaryMonitor();
  SetBounds(Screen.Left + (Screen.Width() - Width() * Scale()) / 2,
            Screen.Top + (Screen.Height() - Height() * Scale()) / 2, Width(), Height());
}

void TForm::ControlChanged(TControl& Control) {
  if (!FHost) return;
  ForEachControl(Control, [this](TControl& C) {
    if (&C != this) FHost->ControlChanged(C);
  });
}

void TForm::ControlRemoved(TControl& Control) {
  ForEachControl(Control, [this](TControl& C) {
    if (&C == FActiveControl) FActiveControl = nullptr;
    if (FHost) FHost->ControlRemoved(C);
  });
}

void TForm::Render(TBitmap& Target, const TRect& Clip) {
  PaintTree(Target.Canvas(), {0, 0}, Clip.Intersect(TRect{0, 0, Width(), Height()}));
}

void TForm::InvalidateRect(const TRect& R) {
  const TRect Area = R.Intersect(TRect{0, 0, Width(), Height()});
  if (!Area.IsEmpty() && FHost) FHost->Invalidate(Area);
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
  if (Visible()) {
    HandleNeeded();
    if (!FShownBefore) {
      FShownBefore = true;
      if (FPosition == poScreenCenter && FHost) CenterOnScreen();
    }
    if (!FActiveControl || !FActiveControl->CanFocus()) SelectFirst();
  }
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
  if (FHost && !FHostMoving && !FRescaling) FHost->UpdateBounds();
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

bool TForm::HandleKeyDown(Word Key, TShiftState Shift) {
  TWinControl* Target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : nullptr;
  if ((FKeyPreview || !Target) && OnKeyDown) {
    OnKeyDown(this, Key, Shift);
    if (Key == 0) return true;
  }
  if (Target) {
    if (Target->OnKeyDown) {
      Target->OnKeyDown(Target, Key, Shift);
      if (Key == 0) return true;
    }
    if (Target->KeyDown(Key, Shift)) return true;
  }
  return DialogKey(Key, Shift);
}

bool TForm::DialogKey(Word Key, TShiftState Shift) {
  if (Key == VK_TAB && !(Shift & (ssAlt | ssCtrl))) {
    SelectNext(FActiveControl, !(Shift & ssShift));
    return true;
  }
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !(Shift & (ssAlt | ssCtrl | ssShift))) {
    // Enter clicks the focused button, else the default one; Esc the cancel one.
    TButton* Button = nullptr;
    if (Key == VK_RETURN && FActiveControl && FActiveControl->CanFocus())
      Button = dynamic_cast<TButton*>(FActiveControl);
    if (!Button)
      Button = static_cast<TButton*>(FindShowing(*this, [Key](TControl& C) {
        auto* B = dynamic_cast<TButton*>(&C);
        return B && (Key == VK_RETURN ? B->Default() : B->Cancel());
      }));
    if (!Button) return false;
    Button->Click();
    return true;
  }
  // Alt+F4 is the close command. Window managers that bind it take the key
  // before the window sees it; under those that do not, the window acts.
  // Inside another program's window it is no command of ours.
  if (Key == VK_F4 && (Shift & (ssAlt | ssCtrl | ssShift)) == ssAlt && !Embedded()) {
    HandleCloseRequest();
    return true;
  }
  const bool Alphanumeric = (Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9');
  if (Alphanumeric && (Shift & ssAlt) && !(Shift & ssCtrl))
    return FindShowing(*this, [this, Key](TControl& C) { return &C != this && C.DialogChar(Key); });
  return false;
}

void TForm::HandleFocus(TWinControl* Control) {
  FActiveControl = Control;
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
