#include "platform/fltk/FltkLabelPeer.h"

#include <FL/Fl_Box.H>

#include "forms/TLabel.h"
#include "platform/fltk/FltkStyle.h"

namespace {

// A box whose text starts at its very edge, as the label's does, without the
// few pixels FLTK keeps free beside a left or right aligned label; "&" marks
// the underlined letter.
class TTextBox : public Fl_Box {
 public:
  TTextBox() : Fl_Box(0, 0, 1, 1) { set_flag(SHORTCUT_LABEL); }
  void draw() override {
    draw_box();
    draw_label(x(), y(), w(), h(), align());
  }
};

}  // namespace

FltkLabelPeer::FltkLabelPeer(TLabel& Label, FltkFormWindow& Host) : FltkPeer(Label, Host) {
  Adopt(new TTextBox());
}

void FltkLabelPeer::ApplyOwn() {
  const auto& Label = static_cast<const TLabel&>(Control());
  Fl_Widget& W = Widget();
  W.box(Label.Transparent() ? FL_NO_BOX : FL_FLAT_BOX);
  W.copy_label(FltkLabel(Label.Caption(), Label.ShowAccelChar()).c_str());
  Fl_Align Align = FL_ALIGN_INSIDE | FL_ALIGN_TOP | FL_ALIGN_CLIP;
  if (Label.Alignment() == taLeftJustify) Align |= FL_ALIGN_LEFT;
  if (Label.Alignment() == taRightJustify) Align |= FL_ALIGN_RIGHT;
  if (Label.WordWrap()) Align |= FL_ALIGN_WRAP;
  W.align(Align);
}
