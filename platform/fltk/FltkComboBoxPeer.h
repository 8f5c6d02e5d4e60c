#pragma once

#include <FL/Fl_Menu_Item.H>

#include <string>
#include <vector>

#include "platform/fltk/FltkItemList.h"
#include "platform/fltk/FltkPeer.h"

class TComboBox;
class Fl_Choice;

// A drop-down list: a sunken white field showing the selected item, with a
// button that drops the list down (also Alt+Down or F4).
class FltkComboBoxPeer : public FltkPeer {
 public:
  FltkComboBoxPeer(TComboBox& Combo, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  static void Picked(Fl_Widget* W, void* Data);

  Fl_Choice* FChoice;
  // The items as last applied, and the menu built from them; FLTK keeps
  // pointers into both.
  FltkItemList FItems;
  std::vector<std::string> FLabels;
  std::vector<Fl_Menu_Item> FMenu;
};
