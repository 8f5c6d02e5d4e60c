#include "platform/fltk/FltkGroupBoxPeer.h"

#include <FL/Fl_Box.H>

#include <algorithm>

#include "forms/TGroupBox.h"
#include "platform/fltk/FltkStyle.h"

namespace {

// The caption's text starts this far in, with a gap of Pad on either side.
constexpr int Indent = 8, Pad = 2;

class TCaption : public Fl_Box {
 public:
  TCaption() : Fl_Box(0, 0, 1, 1) { set_flag(SHORTCUT_LABEL); }
  void draw() override {
    draw_box();
    draw_label(x() + Pad, y(), w() - 2 * Pad, h(), align());
  }
};

}  // namespace

FltkGroupBoxPeer::FltkGroupBoxPeer(TGroupBox& Box, FltkFormWindow& Host) : FltkPeer(Box, Host) {
  auto* Caption = new TCaption();
  Caption->box(FL_FLAT_BOX);
  Caption->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_CLIP);
  Adopt(Caption);
}

void FltkGroupBoxPeer::ApplyOwn() {
  const auto& Box = static_cast<const TGroupBox&>(Control());
  Widget().copy_label(FltkLabel(Box.Caption(), true).c_str());
  if (Box.Caption().empty()) Widget().hide();
  const TPoint At = Control().WindowOrigin();
  Place(At.X, At.Y, Control().Width(), Control().Height());
}

void FltkGroupBoxPeer::Place(int X, int Y, int W, int) {
  int TextW = 0, TextH = 0;
  Widget().measure_label(TextW, TextH);
  const int Height = Control().Font().Height + 3;
  Widget().resize(X + Indent - Pad, Y, std::min(TextW + 2 * Pad, W - Indent), Height);
}
