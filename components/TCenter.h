#pragma once

#include "forms/Types.h"

class TAMClock;

// The pivot of an analog clock's hands, in the clock's pixels. Any write,
// even of the value already there, places the centre by hand: it switches the
// clock's AutoCenter off and repaints the clock.
class TCenter : public TObject {
 public:
  explicit TCenter(TAMClock* Owner) : FOwner(Owner) {}

  int X() const { return FX; }
  void SetX(int Value) { SetValue(0, Value); }
  int Y() const { return FY; }
  void SetY(int Value) { SetValue(1, Value); }

 private:
  // Index 0 is X, 1 is Y.
  void SetValue(int Index, int Value);

  int FX = 50;
  int FY = 50;
  TAMClock* const FOwner;
};
