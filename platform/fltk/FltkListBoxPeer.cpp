#include "platform/fltk/FltkListBoxPeer.h"

#include <FL/Fl_Hold_Browser.H>

#include "forms/TListBox.h"
#include "platform/fltk/FltkStyle.h"

FltkListBoxPeer::FltkListBoxPeer(TListBox& List, FltkFormWindow& Host) : FltkPeer(List, Host) {
  FBrowser = new TPeerWidget<Fl_Hold_Browser>(*this);
  FBrowser->box(FL_DOWN_BOX);
  // Lines are plain text: no formatting codes.
  FBrowser->format_char(0);
  FBrowser->callback(Selected, this);
  Adopt(FBrowser);
}

void FltkListBoxPeer::ApplyOwn() {
  const auto& List = static_cast<const TListBox&>(Control());
  FBrowser->textfont(FBrowser->labelfont());
  FBrowser->textsize(FBrowser->labelsize());
  FBrowser->textcolor(FBrowser->labelcolor());
  FBrowser->selection_color(FltkColor(clHighlight));
  const TStrings& Items = List.Items();
  bool Same = static_cast<int>(FItems.size()) == Items.Count();
  for (int I = 0; Same && I < Items.Count(); ++I) Same = FItems[static_cast<size_t>(I)] == Items[I];
  if (!Same) {
    FItems.clear();
    FBrowser->clear();
    for (int I = 0; I < Items.Count(); ++I) {
      FItems.push_back(Items[I]);
      FBrowser->add(Items[I].c_str());
    }
  }
  FBrowser->value(List.ItemIndex() + 1);
}

void FltkListBoxPeer::Selected(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkListBoxPeer*>(Data);
  auto& List = static_cast<TListBox&>(Self->Control());
  const int Line = Self->FBrowser->value();
  if (Line > 0) Self->Guarded([&] { List.UserSelect(Line - 1); });
}
