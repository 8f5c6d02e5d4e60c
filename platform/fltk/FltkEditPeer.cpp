/*
 * Ties a one-line FLTK input to the form's TEdit: ApplyOwn writes style and text to the widget,
 * and Typed passes the user's changes back inside Guarded.
 */
#include "platform/fltk/FltkEditPeer.h"

#include <FL/Fl_Input.H>

#include <cstring>

#include "forms/TEdit.h"
#include "platform/fltk/FltkStyle.h"
#include "platform/fltk/FltkUiScale.h"

FltkEditPeer::FltkEditPeer(TEdit& Edit, FltkFormWindow& Host) : FltkPeer(Edit, Host) {
  FInput = new TPeerWidget<Fl_Input>(*this);
  FInput->box(FltkUiScale::FieldBox());
  // Calls back at each change of the text, not just when the field is left.
  FInput->when(FL_WHEN_CHANGED);
  FInput->callback(Typed, this);
  Adopt(FInput);
}

void FltkEditPeer::ApplyOwn() {
  const auto& Edit = static_cast<const TEdit&>(Control());
  FInput->readonly(Edit.ReadOnly() ? 1 : 0);
  FInput->textfont(FInput->labelfont());
  FInput->textsize(FInput->labelsize());
  FInput->textcolor(FInput->labelcolor());
  FInput->selection_color(FltkColor(clHighlight));
  // Setting the same text again would move the cursor.
  if (std::strcmp(FInput->value(), Edit.Text().c_str()) != 0) FInput->value(Edit.Text().c_str());
}

void FltkEditPeer::Typed(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkEditPeer*>(Data);
  auto& Edit = static_cast<TEdit&>(Self->Control());
  // A copy, because value() points into the input's own buffer, which may change while the handler
  // runs.
  const std::string Text = Self->FInput->value();
  Self->Guarded([&] { Edit.UserSetText(Text); });
}
