#include "platform/fltk/FltkButtonPeer.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "forms/TApplication.h"
#include "forms/TButton.h"
#include "platform/fltk/FltkStyle.h"

namespace {

class TPushButton : public TPeerWidget<Fl_Button> {
 public:
  TPushButton(FltkPeer& Peer, const TButton& Model) : TPeerWidget<Fl_Button>(Peer), FModel(Model) {}

  int handle(int Event) override {
    const int Used = TPeerWidget<Fl_Button>::handle(Event);
    // Which button wears the frame depends on where the focus is.
    if ((Event == FL_FOCUS || Event == FL_UNFOCUS) && window()) window()->redraw();
    return Used;
  }

  void draw() override {
    const bool Focused = Fl::focus() == this;
    const bool Framed = Focused || (FModel.Default() && !dynamic_cast<TPushButton*>(Fl::focus()));
    // At scale N the black frame and the pressed text's shift are N pixels.
    const int N = FltkPeer::ScaleOf(*this);
    const int I = Framed ? N : 0;
    if (Framed) {
      fl_color(FL_BLACK);
      fl_rectf(x(), y(), w(), h());
    }
    const int X = x() + I, Y = y() + I, W = w() - 2 * I, H = h() - 2 * I;
    const bool Down = value() != 0;
    draw_box(Down ? FL_DOWN_BOX : FL_UP_BOX, X, Y, W, H, color());
    const int Shift = Down ? N : 0;
    draw_label(X + Shift, Y + Shift, W, H, FL_ALIGN_CENTER | FL_ALIGN_CLIP);
    if (Focused) draw_focus(FL_UP_BOX, X + N, Y + N, W - 2 * N, H - 2 * N);
  }

 private:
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
  auto& Button = static_cast<TButton&>(static_cast<FltkButtonPeer*>(Data)->Control());
  Application->Guarded([&] { Button.UserClick(); });
}
