/*
 * Keeps a group box's caption as a flat FLTK label laid over the form's bitmap. The constructor
 * hands the label widget to the peer base; ApplyOwn sets its text and then calls Place, which
 * measures that text to size the patch, so the text has to be set first.
 */
#include "platform/fltk/FltkGroupBoxPeer.h"

#include <FL/Fl_Box.H>

#include <algorithm>

#include "forms/TGroupBox.h"
#include "platform/fltk/FltkFormWindow.h"
#include "platform/fltk/FltkStyle.h"

namespace {

// The caption's text starts this far in, with a gap of Pad on either side.
constexpr int Indent = 8, Pad = 2;

class TCaption : public Fl_Box {
 public:
  TCaption() : Fl_Box(0, 0, 1, 1) { set_flag(SHORTCUT_LABEL); }
  void draw() override {
    draw_box();
    const int N = FltkPeer::ScaleOf(*this);
    draw_label(x() + Pad * N, y(), w() - 2 * Pad * N, h(), align());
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
  const int N = FHost.Scale();
  Place(At.X * N, At.Y * N, Control().Width() * N, Control().Height() * N);
}

void FltkGroupBoxPeer::Place(int X, int Y, int W, int) {
  int TextW = 0, TextH = 0;
  Widget().measure_label(TextW, TextH);
  const int N = FHost.Scale();
  const int Height = (Control().Font().Height + 3) * N;
  // The patch starts Pad before the text: at scale 2 it lies 12 pixels in, and TCaption's inset of
  // 4 brings the text to 16. It gets no wider than W - 16.
  Widget().resize(X + (Indent - Pad) * N, Y, std::min(TextW + 2 * Pad * N, W - Indent * N), Height);
}
