#pragma once

#include "forms/Types.h"

// FLTK's keys as the form layer names them.
class FltkKeyMap {
 public:
  // The virtual key code of an FLTK key.
  static Word VirtualKey(int Key);
  // The modifiers held during the event being handled.
  static TShiftState Shift();
};
