#pragma once

#include "platform/fltk/FltkPeer.h"

class TGroupBox;

// A group box's caption, on a patch of the box's colour that interrupts the
// frame line the form's bitmap draws.
class FltkGroupBoxPeer : public FltkPeer {
 public:
  FltkGroupBoxPeer(TGroupBox& Box, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;
  void Place(int X, int Y, int W, int H) override;
};
