#pragma once

#include "forms/TControl.h"

// A control without a window: drawn on its parent, found through it.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
};
