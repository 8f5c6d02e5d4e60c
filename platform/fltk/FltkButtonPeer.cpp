/*
 * Draws a push button and ties it to the form's TButton: ApplyOwn carries the caption to the
 * widget, and a press goes back through Guarded as UserClick.
 */
#include "platform/fltk/FltkButtonPeer.h"

#include <FL/Fl.H>

#include "forms/TButton.h"
#include "platform/fltk/FltkPushButton.h"
#include "platform/fltk/FltkStyle.h"

namespace {

class TPushButton : public TPeerWidget<FltkPushButton> {
 public:
  TPushButton(FltkPeer& Peer, const TButton& Model)
      : TPeerWidget<FltkPushButton>(Peer), FModel(Model) {}

  void draw() override {
    // The cast below gives null for an edit field or for no focus at all, so the default button
    // keeps its frame then.
    const bool Focused = Fl::focus() == this;
    // The default button is framed while no other button has the focus.
    const bool Framed = Focused || (FModel.Default() && !dynamic_cast<TPushButton*>(Fl::focus()));
    DrawFace(FltkPeer::ScaleOf(*this), Framed, Focused);
  }

 private:
  // Read at every draw, so the button must outlive this widget.
  const TButton& FModel;
};

}  // namespace

FltkButtonPeer::FltkButtonPeer(TButton& Button, FltkFormWindow& Host) : FltkPeer(Button, Host) {
  auto* Widget = new TPushButton(*this, Button);
  Widget->callback(Pressed, this);
  Adopt(Widget);
}

void FltkButtonPeer::ApplyOwn() {
  const auto& Button = static_cast<const TButton&>(Control());
  Widget().copy_label(FltkLabel(Button.Caption(), true).c_str());
}

void FltkButtonPeer::Pressed(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkButtonPeer*>(Data);
  auto& Button = static_cast<TButton&>(Self->Control());
  Self->Guarded([&] { Button.UserClick(); });
}
