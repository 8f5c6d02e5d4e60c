/*
 * Holds the state that controls share, such as place, colour and font, and passes its changes on.
 * A setter returns early when nothing would change; otherwise it marks the area through Invalidate
 * and notifies the form through Changed. Both find the form by climbing the parent chain and do
 * nothing without one. Window positions are summed along the same chain.
 */
#include "forms/TControl.h"

#include "forms/TForm.h"
#include "forms/TWinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  SetParent(nullptr);
}

void TControl::SetParent(TWinControl* Parent) {
  if (Parent == FParent) return;
  if (FParent) {
    // The form is told and the area marked while FParent is still set, because ParentForm and
    // WindowOrigin climb through it; after the switch the old form could no longer be reached.
    if (TForm* Form = ParentForm()) Form->ControlRemoved(*this);
    Invalidate();
    FParent->RemoveControl(this);
  }
  FParent = Parent;
  if (FParent) {
    FParent->InsertControl(this);
    Invalidate();
    Changed();
  }
}

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  if (Left == FLeft && Top == FTop && Width == FWidth && Height == FHeight) return;
  // Marks the old place before the fields change; the second call marks the new one. Without the
  // first, the control's old image would stay on the form.
  Invalidate();
  FLeft = Left;
  FTop = Top;
  FWidth = std::max(Width, 0);
  FHeight = std::max(Height, 0);
  Invalidate();
  BoundsChanged();
  Changed();
}

void TControl::SetVisible(bool V) {
  if (V == FVisible) return;
  // InvalidateArea ignores a hidden control, so hiding marks the area before the flag changes and
  // showing marks it afterwards.
  if (FVisible) Invalidate();
  FVisible = V;
  if (FVisible) Invalidate();
  VisibleChanged();
  Changed();
}

bool TControl::Showing() const {
  for (const TControl* C = this; C; C = C->Parent())
    if (!C->Visible()) return false;
  return true;
}

void TControl::SetEnabled(bool V) {
  if (V == FEnabled) return;
  FEnabled = V;
  Invalidate();
  EnabledChanged();
  Changed();
}

TColor TControl::Color() const {
  // Climbs until an ancestor uses its own colour or has no parent.
  if (FParentColor && FParent) return FParent->Color();
  return FColor;
}

void TControl::SetColor(TColor C) {
  // Setting the stored colour again still has an effect while ParentColor is on, as it switches
  // that off.
  if (C == FColor && !FParentColor) return;
  FColor = C;
  FParentColor = false;
  Invalidate();
  Changed();
}

void TControl::SetParentColor(bool V) {
  if (V == FParentColor) return;
  FParentColor = V;
  Invalidate();
  Changed();
}

const TFont& TControl::Font() const {
  if (FParentFont && FParent) return FParent->Font();
  return FFont;
}

void TControl::SetFont(const TFont& F) {
  if (F == FFont && !FParentFont) return;
  FFont = F;
  FParentFont = false;
  Invalidate();
  Changed();
}

void TControl::SetParentFont(bool V) {
  if (V == FParentFont) return;
  // Switching it off keeps the font in effect, as its own.
  if (!V) FFont = Font();
  FParentFont = V;
  Invalidate();
  Changed();
}

void TControl::Changed() {
  TForm* Form = ParentForm();
  // Until the form has its handle, changes stay in the fields alone.
  if (Form && Form->HandleAllocated()) Form->ControlChanged(*this);
}

bool TControl::DialogChar(Word) {
  return false;
}

TForm* TControl::ParentForm() const {
  const TControl* C = this;
  while (C->Parent()) C = C->Parent();
  // Asked for every change of every cell: a virtual call is cheaper than a
  // dynamic_cast down the class tree.
  return C->IsForm() ? const_cast<TForm*>(static_cast<const TForm*>(C)) : nullptr;
}

TPoint TControl::WindowOrigin() const {
  if (!FParent) return {0, 0};
  const TPoint P = FParent->WindowOrigin();
  const TPoint C = FParent->ClientOffset();
  // With the parent at (10, 20), a client offset of (4, 23) and the control at (5, 6), the result
  // is (19, 49).
  return {P.X + C.X + FLeft, P.Y + C.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  const TForm* Form = ParentForm();
  const TPoint O = WindowOrigin();
  TPoint Window{0, 0};
  if (Form)
    Window = Form->Host() ? Form->Host()->ScreenOrigin() : TPoint{Form->Left(), Form->Top()};
  return {Window.X + O.X + P.X, Window.Y + O.Y + P.Y};
}

void TControl::Invalidate() {
  InvalidateArea(TRect{0, 0, FWidth, FHeight});
}

void TControl::InvalidateArea(const TRect& Area) {
  if (!FVisible) return;
  TForm* Form = ParentForm();
  if (!Form) return;
  const TPoint O = WindowOrigin();
  // Clipped in the control's own coordinates before the shift to the window's, so an oversized
  // area cannot mark anything beyond the control's bounds.
  const TRect Part = Area.Intersect(TRect{0, 0, FWidth, FHeight});
  if (!Part.IsEmpty()) Form->InvalidateRect(Part.Offset(O.X, O.Y));
}

void TControl::Repaint() {
  Invalidate();
  if (TForm* Form = ParentForm()) Form->Update();
}

void TControl::Paint(TCanvas&, TPoint) {}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
  // The second press of a double click raises OnMouseDown first, then OnDblClick.
  if (Button == mbLeft && (Shift & ssDouble)) DblClick();
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
