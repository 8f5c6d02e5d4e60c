#pragma once

#include "platform/fltk/FltkPeer.h"

class TEdit;
class Fl_Input;

// An edit field: a sunken one-line input.
class FltkEditPeer : public FltkPeer {
 public:
  FltkEditPeer(TEdit& Edit, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  static void Typed(Fl_Widget* W, void* Data);

  Fl_Input* FInput;
};
