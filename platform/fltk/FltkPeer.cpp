/*
 * Ties a form's control to the FLTK widget that shows it. Create picks the peer's class from the
 * control's type, and the peer hands its widget to Adopt, which must happen before Apply because
 * Apply uses the widget unchecked. Apply then copies the model's state one way, into the widget.
 * In the other direction, key presses, focus and guarded user actions pass through the host
 * window, its session or the control's form.
 */
#include "platform/fltk/FltkPeer.h"

#include <FL/Fl_Group.H>

#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TListBox.h"
#include "forms/TProgressBar.h"
#include "forms/TUpDown.h"
#include "platform/fltk/FltkButtonPeer.h"
#include "platform/fltk/FltkCheckBoxPeer.h"
#include "platform/fltk/FltkComboBoxPeer.h"
#include "platform/fltk/FltkEditPeer.h"
#include "platform/fltk/FltkFormWindow.h"
#include "platform/fltk/FltkGroupBoxPeer.h"
#include "platform/fltk/FltkLabelPeer.h"
#include "platform/fltk/FltkListBoxPeer.h"
#include "platform/fltk/FltkProgressBarPeer.h"
#include "platform/fltk/FltkStyle.h"
#include "platform/fltk/FltkUpDownPeer.h"

FltkPeer::FltkPeer(TControl& Control, FltkFormWindow& Host) : FHost(Host), FControl(Control) {}

FltkPeer::~FltkPeer() {
  // A peer that adopted no widget has nothing to undo. The host must still exist here, since the
  // widget leaves it before being deleted.
  if (!FWidget) return;
  FHost.remove(FWidget);
  delete FWidget;
}

std::unique_ptr<FltkPeer> FltkPeer::Create(TControl& C, FltkFormWindow& Host) {
  // The first cast that succeeds decides, so a class derived from another one tested here has to
  // come before its base.
  if (auto* L = dynamic_cast<TLabel*>(&C)) return std::make_unique<FltkLabelPeer>(*L, Host);
  if (auto* E = dynamic_cast<TEdit*>(&C)) return std::make_unique<FltkEditPeer>(*E, Host);
  if (auto* U = dynamic_cast<TUpDown*>(&C)) return std::make_unique<FltkUpDownPeer>(*U, Host);
  if (auto* B = dynamic_cast<TCheckBox*>(&C)) return std::make_unique<FltkCheckBoxPeer>(*B, Host);
  if (auto* G = dynamic_cast<TGroupBox*>(&C)) return std::make_unique<FltkGroupBoxPeer>(*G, Host);
  if (auto* Combo = dynamic_cast<TComboBox*>(&C))
    return std::make_unique<FltkComboBoxPeer>(*Combo, Host);
  if (auto* B = dynamic_cast<TButton*>(&C)) return std::make_unique<FltkButtonPeer>(*B, Host);
  if (auto* L = dynamic_cast<TListBox*>(&C)) return std::make_unique<FltkListBoxPeer>(*L, Host);
  if (auto* P = dynamic_cast<TProgressBar*>(&C))
    return std::make_unique<FltkProgressBarPeer>(*P, Host);
  return nullptr;
}

void FltkPeer::Adopt(Fl_Widget* Widget) {
  FWidget = Widget;
  FHost.add(Widget);
}

void FltkPeer::Place(int X, int Y, int W, int H) {
  FWidget->resize(X, Y, W, H);
}

void FltkPeer::Apply() {
  Fl_Widget& W = *FWidget;
  const TPoint At = FControl.WindowOrigin();
  // Places and fonts at the window's scale: text is drawn at that size, not
  // enlarged.
  const int N = FHost.Scale();
  // A transparent widget leaves its old and new area to the form's bitmap.
  if (W.box() == FL_NO_BOX) FHost.InvalidateWindowArea(W.x(), W.y(), W.w(), W.h());
  // At scale 2, a 75 by 25 control at (10, 20) becomes 150 by 50 at (20, 40).
  Place(At.X * N, At.Y * N, FControl.Width() * N, FControl.Height() * N);
  // Visibility and state inside the form; the form's own is the window's.
  bool Shown = true, Active = true;
  // The walk ends at the control without a parent, whose own flags are not read. An enabled edit
  // in a disabled group box comes out inactive.
  for (const TControl* C = &FControl; C->Parent(); C = C->Parent()) {
    Shown = Shown && C->Visible();
    Active = Active && C->Enabled();
  }
  if (Shown && !W.visible()) W.show();
  if (!Shown && W.visible()) W.hide();
  if (Active)
    W.activate();
  else
    W.deactivate();
  W.color(FltkColor(FControl.Color()));
  const TFont& Font = FControl.Font();
  W.labelfont(FltkFont(Font));
  W.labelsize(Font.Height * N);
  W.labelcolor(FltkColor(Font.Color));
  // Runs after the common colours and fonts, so whatever a peer sets here stands.
  ApplyOwn();
  // The box type is read afresh, and the bounds are now the new ones.
  if (W.box() == FL_NO_BOX) FHost.InvalidateWindowArea(W.x(), W.y(), W.w(), W.h());
  W.redraw();
}

bool FltkPeer::PreviewKey() {
  return FHost.PreviewKey();
}

void FltkPeer::Guarded(const std::function<void()>& Action) const {
  FHost.Session().Guarded(Action);
}

void FltkPeer::GotFocus() {
  if (auto* W = dynamic_cast<TWinControl*>(&FControl))
    if (TForm* Form = W->ParentForm()) Form->HandleFocus(W);
}

int FltkPeer::ScaleOf(const Fl_Widget& W) {
  const auto* Host = dynamic_cast<const FltkFormWindow*>(W.window());
  // A widget outside a form window, or in no window yet, counts as scale 1.
  return Host ? Host->Scale() : 1;
}
