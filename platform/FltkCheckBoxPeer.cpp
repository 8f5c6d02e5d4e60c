/*
 * Keeps an FLTK check button and a TCheckBox in step. ApplyOwn copies caption, colour and state
 * from the control to the widget. A click goes the other way: FLTK has already flipped the button
 * when Toggled reads it, and the new state reaches the control inside Application->Guarded.
 */
#include "platform/FltkCheckBoxPeer.h"

#include <FL/Fl_Check_Button.H>

#include "forms/TApplication.h"
#include "forms/TCheckBox.h"
#include "platform/FltkStyle.h"

FltkCheckBoxPeer::FltkCheckBoxPeer(TCheckBox& Box, FltkFormWindow& Host) : FltkPeer(Box, Host) {
  FButton = new TPeerWidget<Fl_Check_Button>(*this);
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
  FButton->value(Box.Checked() ? 1 : 0);
}

void FltkCheckBoxPeer::Toggled(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkCheckBoxPeer*>(Data);
  auto& Box = static_cast<TCheckBox&>(Self->Control());
  const bool Checked = Self->FButton->value() != 0;
  Application->Guarded([&] { Box.UserSetChecked(Checked); });
}
