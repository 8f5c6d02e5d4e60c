#pragma once

#include "platform/fltk/FltkItemList.h"
#include "platform/fltk/FltkPeer.h"

class TListBox;
class Fl_Hold_Browser;

// A list box: a sunken white list with one selectable line.
class FltkListBoxPeer : public FltkPeer {
 public:
  FltkListBoxPeer(TListBox& List, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  static void Selected(Fl_Widget* W, void* Data);

  Fl_Hold_Browser* FBrowser;
  FltkItemList FItems;
};
