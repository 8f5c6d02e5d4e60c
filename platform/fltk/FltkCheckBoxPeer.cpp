/*
 * Draws a check box and keeps it in step with the form's TCheckBox. ApplyOwn writes caption,
 * colour and state to the widget; a toggle by the user comes back through Toggled, which passes
 * the new state on inside Guarded.
 */
#include "platform/fltk/FltkCheckBoxPeer.h"

#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "forms/TCheckBox.h"
#include "platform/fltk/FltkStyle.h"

namespace {

// The classic check box: a sunken 13 pixel square with a three pixel thick
// tick, and the caption a few pixels to its right.
class TCheckWidget : public TPeerWidget<Fl_Check_Button> {
 public:
  using TPeerWidget<Fl_Check_Button>::TPeerWidget;

  void draw() override {
    const int N = FltkPeer::ScaleOf(*this);
    const int Square = 13 * N, Gap = 4 * N;
    draw_box(box(), color());
    const int L = x(), T = y() + (h() - Square) / 2;
    draw_box(FL_DOWN_BOX, L, T, Square, Square, active_r() ? FL_WHITE : color());
    if (value()) {
      fl_color(active_r() ? selection_color() : fl_inactive(selection_color()));
      // The tick's three lines, each N lines thick and N times as long.
      for (int I = 0; I < 3 * N; ++I) {
        for (int J = 0; J < N; ++J) {
          // The strokes span 3N to 10N - 1 both ways, which centres the tick: pixels 3 to 9 of 13
          // at N = 1, pixels 6 to 19 of 26 at N = 2.
          fl_line(L + 3 * N + J, T + 5 * N + I, L + 5 * N + J, T + 7 * N + I);
          fl_line(L + 5 * N + J, T + 7 * N + I, L + 9 * N + J, T + 3 * N + I);
        }
      }
    }
    const int TX = L + Square + Gap, TW = w() - Square - Gap;
    draw_label(TX, y(), TW, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    if (Fl::focus() == this) {
      int LW = 0, LH = 0;
      measure_label(LW, LH);
      // One spare pixel on either side of the caption, cut off at the widget's right edge, since
      // TX - 1 + TW + 1 is x() + w().
      draw_focus(FL_FLAT_BOX, TX - 1, y(), std::min(LW + 2, TW + 1), h());
    }
  }
};

}  // namespace

FltkCheckBoxPeer::FltkCheckBoxPeer(TCheckBox& Box, FltkFormWindow& Host) : FltkPeer(Box, Host) {
  FButton = new TCheckWidget(*this);
  FButton->box(FL_FLAT_BOX);
  FButton->down_box(FL_DOWN_BOX);
  FButton->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_CLIP);
  FButton->callback(Toggled, this);
  Adopt(FButton);
}

void FltkCheckBoxPeer::ApplyOwn() {
  const auto& Box = static_cast<const TCheckBox&>(Control());
  FButton->copy_label(FltkLabel(Box.Caption(), true).c_str());
  FButton->selection_color(FltkColor(clWindowText));
  // Setting the value runs no callback, so this is not taken for a toggle by the user.
  FButton->value(Box.Checked() ? 1 : 0);
}

void FltkCheckBoxPeer::Toggled(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkCheckBoxPeer*>(Data);
  auto& Box = static_cast<TCheckBox&>(Self->Control());
  // FLTK has flipped the value before it calls back.
  const bool Checked = Self->FButton->value() != 0;
  Self->Guarded([&] { Box.UserSetChecked(Checked); });
}
