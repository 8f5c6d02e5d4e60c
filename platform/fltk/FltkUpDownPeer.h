#pragma once

#include "platform/fltk/FltkPeer.h"

class TUpDown;

// Spin buttons: two raised halves with arrows that step the model while
// pressed, repeating when held. They never take the focus; the keys of the
// associated field step them instead.
class FltkUpDownPeer : public FltkPeer {
 public:
  FltkUpDownPeer(TUpDown& UpDown, FltkFormWindow& Host);

  // One step up (+1) or down (-1), from the widget.
  void Step(int Direction);

 protected:
  void ApplyOwn() override {}
};
