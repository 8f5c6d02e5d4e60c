/*
 * Draws a drop-down list and ties it to the form's TComboBox. ApplyOwn turns the items into an
 * FLTK menu that points into the peer's own strings, then sets the selection. A pick by mouse or
 * key ends in Picked, which passes the index on inside Guarded.
 */
#include "platform/fltk/FltkComboBoxPeer.h"

#include <FL/Fl_Choice.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "forms/TComboBox.h"
#include "platform/fltk/FltkStyle.h"

namespace {

class TDropDown : public TPeerWidget<Fl_Choice> {
 public:
  using TPeerWidget<Fl_Choice>::TPeerWidget;

  int handle(int Event) override {
    if (Event == FL_KEYBOARD && Fl::focus() == this) {
      const int Key = Fl::event_key();
      const bool Drop = Key == FL_F + 4 || (Key == FL_Down && Fl::event_alt());
      // An empty list has just the terminator, whose text is null: the key then goes to FLTK. A
      // list closed without a pick still uses up the key.
      if (Drop && menu() && menu()->text) {
        if (const Fl_Menu_Item* V = menu()->pulldown(x(), y(), w(), h(), mvalue(), this)) picked(V);
        return 1;
      }
    }
    return TPeerWidget<Fl_Choice>::handle(Event);
  }

  void draw() override {
    const int B = Fl::box_dx(FL_DOWN_BOX);
    const int N = FltkPeer::ScaleOf(*this);
    const int ButtonW = std::min(16 * N, w() / 2);
    draw_box(FL_DOWN_BOX, x(), y(), w(), h(), active_r() ? color() : FltkColor(clBtnFace));
    // The drop button on the right, inside the sunken border.
    const int BX = x() + w() - B - ButtonW, BY = y() + B, BH = h() - 2 * B;
    draw_box(FL_UP_BOX, BX, BY, ButtonW, BH, FltkColor(clBtnFace));
    fl_color(active_r() ? FL_BLACK : fl_inactive(FL_BLACK));
    // At N = 1 the rows are 7, 5, 3 and 1 pixels wide; at N = 2 each width doubles and each row is
    // drawn twice.
    const int CX = BX + (ButtonW - N) / 2, CY = BY + (BH - 4 * N) / 2;
    // The arrow's four rows, each N lines of N-pixel steps.
    for (int Row = 0; Row < 4 * N; ++Row)
      fl_xyline(CX - 3 * N + Row / N * N, CY + Row, CX + 3 * N + N - 1 - Row / N * N);
    // The selected item, highlighted while the field has the focus.
    const int TX = x() + B + N, TY = y() + B + N, TW = BX - TX - N, TH = h() - 2 * B - 2 * N;
    const Fl_Menu_Item* Item = mvalue();
    const bool Focused = Fl::focus() == this;
    if (Focused) {
      fl_color(selection_color());
      fl_rectf(TX, TY, TW, TH);
    }
    if (Item && Item->text) {
      // The menu's text marks no accelerator: "&&" stands for "&".
      std::string Text = Item->text;
      // The search resumes after the "&" that was kept, so "&&&&" becomes "&&" and does not shrink
      // to a single one.
      for (size_t At = Text.find("&&"); At != std::string::npos; At = Text.find("&&", At + 1))
        Text.erase(At, 1);
      fl_font(textfont(), textsize());
      fl_color(Focused      ? FltkColor(clHighlightText)
               : active_r() ? textcolor()
                            : fl_inactive(textcolor()));
      fl_draw(Text.c_str(), TX + 2 * N, TY, TW - 4 * N, TH, FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    }
    if (Focused) draw_focus(FL_FLAT_BOX, TX, TY, TW, TH);
  }
};

}  // namespace

FltkComboBoxPeer::FltkComboBoxPeer(TComboBox& Combo, FltkFormWindow& Host) : FltkPeer(Combo, Host) {
  FChoice = new TDropDown(*this);
  // Picking the item already selected calls back too.
  FChoice->when(FL_WHEN_RELEASE | FL_WHEN_NOT_CHANGED);
  FChoice->callback(Picked, this);
  FChoice->down_box(FL_FLAT_BOX);
  // A zeroed entry ends an FLTK menu, so this one is empty but valid until the first ApplyOwn.
  FMenu.push_back(Fl_Menu_Item{});
  FChoice->menu(FMenu.data());
  Adopt(FChoice);
}

void FltkComboBoxPeer::ApplyOwn() {
  const auto& Combo = static_cast<const TComboBox&>(Control());
  FltkItemList::StyleItems(*FChoice);
  if (FItems.Take(Combo.Items())) {
    FLabels.clear();
    for (const std::string& Item : FItems.Items()) FLabels.push_back(FltkLabel(Item, false));
    FMenu.assign(FLabels.size() + 1, Fl_Menu_Item{});
    // Pointers are taken once FLabels is complete, as its growth could move the strings. Three
    // items give four entries, the last one the terminator.
    for (size_t I = 0; I < FLabels.size(); ++I) FMenu[I].text = FLabels[I].c_str();
    FChoice->menu(FMenu.data());
  }
  // Comes after menu(), which resets the selection. A null item leaves the field blank.
  if (Combo.ItemIndex() < 0)
    FChoice->value(static_cast<const Fl_Menu_Item*>(nullptr));
  else
    FChoice->value(Combo.ItemIndex());
}

void FltkComboBoxPeer::Picked(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkComboBoxPeer*>(Data);
  auto& Combo = static_cast<TComboBox&>(Self->Control());
  // The menu has one entry per item in the same order, so its index is the item's.
  const int Index = Self->FChoice->value();
  Self->Guarded([&] { Combo.UserSelect(Index); });
}
