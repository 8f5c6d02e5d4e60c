#pragma once

#include "platform/fltk/FltkPeer.h"

class TLabel;

// A label's text: a box in the label's colour, or none when transparent.
class FltkLabelPeer : public FltkPeer {
 public:
  FltkLabelPeer(TLabel& Label, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;
};
