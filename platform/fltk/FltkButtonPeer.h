#pragma once

#include "platform/fltk/FltkPeer.h"

class TButton;

// A push button. The button that Enter would press (the focused one, else
// the default one) wears a black frame.
class FltkButtonPeer : public FltkPeer {
 public:
  FltkButtonPeer(TButton& Button, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  static void Pressed(Fl_Widget* W, void* Data);
};
