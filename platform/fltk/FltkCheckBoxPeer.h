#pragma once

#include "platform/fltk/FltkPeer.h"

class TCheckBox;
class Fl_Check_Button;

// A check box: a sunken white square with the caption to its right.
class FltkCheckBoxPeer : public FltkPeer {
 public:
  FltkCheckBoxPeer(TCheckBox& Box, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  static void Toggled(Fl_Widget* W, void* Data);

  Fl_Check_Button* FButton;
};
