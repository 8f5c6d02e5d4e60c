/*
 * Draws a two-button spinner and turns mouse presses into steps of the model. A left press picks a
 * half, steps once through the peer and starts a timer, which keeps stepping until the release
 * clears the pressed state.
 */
#include "platform/fltk/FltkUpDownPeer.h"

#include <FL/fl_draw.H>

#include "forms/TUpDown.h"

namespace {

class TSpinButtons : public Fl_Widget {
 public:
  explicit TSpinButtons(FltkUpDownPeer& Peer) : Fl_Widget(0, 0, 1, 1), FPeer(Peer) {}
  ~TSpinButtons() override { Fl::remove_timeout(Repeat, this); }

  void draw() override {
    const int Half = h() / 2;
    DrawHalf(y(), Half, -1, FPressed == 1);
    // The lower half takes the odd pixel: a height of 15 splits into 7 and 8.
    DrawHalf(y() + Half, h() - Half, 1, FPressed == -1);
  }

  int handle(int Event) override {
    switch (Event) {
      case FL_PUSH:
        if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
        FPressed = Fl::event_y() < y() + h() / 2 ? 1 : -1;
        redraw();
        FPeer.Step(FPressed);
        // Held, the button repeats: first after a pause, then quickly.
        Fl::add_timeout(0.4, Repeat, this);
        return 1;
      case FL_RELEASE:
        FPressed = 0;
        Fl::remove_timeout(Repeat, this);
        redraw();
        return 1;
      case FL_DRAG:
        return 1;
      default:
        return 0;
    }
  }

 private:
  // One half, raised or pressed, with a small arrow pointing up (-1) or
  // down (+1).
  void DrawHalf(int Top, int Height, int Pointing, bool Pressed) {
    draw_box(Pressed ? FL_DOWN_BOX : FL_UP_BOX, x(), Top, w(), Height, color());
    fl_color(active_r() ? FL_BLACK : fl_inactive(FL_BLACK));
    // At scale N each of the arrow's pixels is an N x N block.
    const int N = FltkPeer::ScaleOf(*this);
    const int Shift = Pressed ? N : 0;
    const int CX = x() + (w() - N) / 2 + Shift, CY = Top + (Height - 3 * N) / 2 + Shift;
    for (int Row = 0; Row < 3 * N; ++Row) {
      // Half-widths of 0, 1 and 2 blocks make rows 1, 3 and 5 blocks wide; at N = 2 the widest
      // runs from CX - 4 to CX + 5, 10 pixels.
      const int Wide = (Pointing < 0 ? Row / N : 2 - Row / N) * N;
      fl_xyline(CX - Wide, CY + Row, CX + Wide + N - 1);
    }
  }

  static void Repeat(void* Data) {
    auto* Self = static_cast<TSpinButtons*>(Data);
    if (!Self->FPressed) return;
    // Armed before the step, so that a release or destruction during the step still removes the
    // timer.
    Fl::repeat_timeout(0.06, Repeat, Data);
    Self->FPeer.Step(Self->FPressed);
  }

  FltkUpDownPeer& FPeer;
  // The held half as a step direction: 1 upper, -1 lower, 0 none; the opposite sign to DrawHalf's
  // Pointing.
  int FPressed = 0;
};

}  // namespace

FltkUpDownPeer::FltkUpDownPeer(TUpDown& UpDown, FltkFormWindow& Host) : FltkPeer(UpDown, Host) {
  Adopt(new TSpinButtons(*this));
}

void FltkUpDownPeer::Step(int Direction) {
  auto& UpDown = static_cast<TUpDown&>(Control());
  Guarded([&] { UpDown.UserStep(Direction); });
}
