/*
 * Mirrors a list box in an FLTK browser: ApplyOwn pushes items and index out, Selected brings the
 * user's choice back.
 */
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
  FltkItemList::StyleItems(*FBrowser);
  if (FItems.Take(List.Items())) {
    FBrowser->clear();
    for (const std::string& Item : FItems.Items()) FBrowser->add(Item.c_str());
  }
  // Set after any refill, since clear() drops the selection; browser lines count from 1, so index
  // -1 becomes 0, no line.
  FBrowser->value(List.ItemIndex() + 1);
}

void FltkListBoxPeer::Selected(Fl_Widget*, void* Data) {
  auto* Self = static_cast<FltkListBoxPeer*>(Data);
  auto& List = static_cast<TListBox&>(Self->Control());
  const int Line = Self->FBrowser->value();
  if (Line > 0) Self->Guarded([&] { List.UserSelect(Line - 1); });
}
