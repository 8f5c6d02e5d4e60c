/*
 * Holds the children of a windowed control and derives tab order, painting and mouse hits from
 * that list. Its order is the stacking order: PaintTree goes forward through it and ControlAtPos
 * backward, so that of two overlapping children of a kind the one drawn last takes the mouse.
 * Graphic children lie beneath windowed ones in both. Child positions count from the client area,
 * so both methods apply ClientOffset before using them.
 */
#include "forms/TWinControl.h"

#include <algorithm>

#include "forms/TCanvas.h"
#include "forms/TForm.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Children outlive nothing of their parent: detach them first.
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
}

void TWinControl::InsertControl(TControl* C) {
  if (C->IsWindowed()) {
    auto* W = static_cast<TWinControl*>(C);
    // A place already set is kept. Otherwise the new one is the number of windowed siblings, so
    // the third gets 2; C is not yet in the list and does not count itself.
    if (W->FTabOrder < 0) {
      int Windowed = 0;
      for (TControl* Sibling : FControls) Windowed += Sibling->IsWindowed() ? 1 : 0;
      W->FTabOrder = Windowed;
    }
  }
  FControls.push_back(C);
}

// Appends to List without clearing it and leaves out no windowed child: TabStop and CanFocus are
// for the caller to check.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  std::vector<TWinControl*> Children;
  for (TControl* C : FControls)
    if (C->IsWindowed()) Children.push_back(static_cast<TWinControl*>(C));
  std::stable_sort(Children.begin(), Children.end(),
                   [](TWinControl* A, TWinControl* B) { return A->TabOrder() < B->TabOrder(); });
  for (TWinControl* C : Children) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

bool TWinControl::CanFocus() const {
  // The form's own visibility does not count: focus can be chosen before the
  // form is shown.
  if (!AcceptsFocus() || !ParentForm()) return false;
  // With C->Parent() as the condition, the walk stops before the topmost control is tested.
  for (const TControl* C = this; C->Parent(); C = C->Parent())
    if (!C->Visible() || !C->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const {
  const TForm* Form = ParentForm();
  return Form && Form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  if (TForm* Form = ParentForm()) Form->SetActiveControl(this);
}

bool TWinControl::KeyDown(Word&, TShiftState) {
  return false;
}

void TWinControl::RemoveControl(TControl* C) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), C), FControls.end());
}

void TWinControl::Paint(TCanvas& Canvas, TPoint Origin) {
  Canvas.Brush.Color = Color();
  Canvas.FillRect(TRect::Bounds(Origin.X, Origin.Y, Width(), Height()));
}

void TWinControl::PaintTree(TCanvas& Canvas, TPoint Origin, const TRect& Clip) {
  const TRect Own = TRect::Bounds(Origin.X, Origin.Y, Width(), Height()).Intersect(Clip);
  if (Own.IsEmpty()) return;
  const TPoint Client{Origin.X + ClientOffset().X, Origin.Y + ClientOffset().Y};
  // Children are cut to the client area too, while this control's own Paint may draw on all of
  // Own.
  const TRect ClientClip = ClientRect().Offset(Origin.X, Origin.Y).Intersect(Own);

  // The topmost opaque windowed child that covers the whole area hides all
  // that would be painted before it: a redraw of the analog face alone then
  // paints the face, not the form and the panel beneath it first.
  const auto Covers = [&](const TControl* C) {
    // The comparison is with Own, not ClientClip: where a part outside the client area needs
    // drawing, no child counts as covering.
    return C->IsWindowed() && C->Visible() && C->Opaque() &&
           TRect::Bounds(Client.X + C->Left(), Client.Y + C->Top(), C->Width(), C->Height())
                   .Intersect(ClientClip) == Own;
  };
  const auto Top = std::find_if(FControls.rbegin(), FControls.rend(), Covers);
  const bool Covered = Top != FControls.rend();
  // Turns the reverse position into an index: with 3 children and the last one covering, rend() -
  // Top is 3 and First is 2.
  const size_t First = Covered ? static_cast<size_t>(FControls.rend() - Top - 1) : 0;
  if (!Covered) {
    Canvas.SetClipRect(Own);
    Paint(Canvas, Origin);
    for (TControl* C : FControls) {
      if (C->IsWindowed() || !C->Visible()) continue;
      const TPoint At{Client.X + C->Left(), Client.Y + C->Top()};
      const TRect Area = TRect::Bounds(At.X, At.Y, C->Width(), C->Height()).Intersect(ClientClip);
      if (Area.IsEmpty()) continue;
      Canvas.SetClipRect(Area);
      C->Paint(Canvas, At);
    }
  }
  // Siblings after a covering child are still drawn, since they lie above it.
  for (size_t I = First; I < FControls.size(); ++I) {
    TControl* C = FControls[I];
    if (!C->IsWindowed() || !C->Visible()) continue;
    static_cast<TWinControl*>(C)->PaintTree(Canvas, {Client.X + C->Left(), Client.Y + C->Top()},
                                            ClientClip);
  }
  // Nested calls reset the clip as well, so anything painted after the windowed children would
  // need its clip set again.
  Canvas.ResetClip();
}

TControl* TWinControl::ControlAtPos(int X, int Y, TPoint& Local) {
  // A point outside the client area belongs to this control, even where a child's bounds would
  // reach it.
  if (!ClientRect().Contains(X, Y)) {
    Local = {X, Y};
    return this;
  }
  const int CX = X - ClientOffset().X;
  const int CY = Y - ClientOffset().Y;
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    // Enabled is not asked, so a disabled child still takes the point rather than letting it
    // through to what lies beneath.
    if (C->IsWindowed() && C->Visible() && C->BoundsRect().Contains(CX, CY))
      return static_cast<TWinControl*>(C)->ControlAtPos(CX - C->Left(), CY - C->Top(), Local);
  }
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!C->IsWindowed() && C->Visible() && C->BoundsRect().Contains(CX, CY)) {
      Local = {CX - C->Left(), CY - C->Top()};
      return C;
    }
  }
  Local = {X, Y};
  return this;
}
