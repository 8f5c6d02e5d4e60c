#pragma once

#include "forms/Types.h"

class TAMClock;

// One hand of an analog clock: its length either side of the centre, its
// colour and its pen width. Every effective change repaints the clock at once.
class THand : public TObject {
 public:
  explicit THand(TAMClock* Owner) : FOwner(Owner) {}

  // Length of the tail behind the centre, in pixels.
  int BackRadius() const { return FBackRadius; }
  void SetBackRadius(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  // Length from the centre to the tip, in pixels.
  int Radius() const { return FRadius; }
  void SetRadius(int Value);
  // Pen width in pixels.
  int Width() const { return FWidth; }
  void SetWidth(int Value);

 private:
  void Changed();

  int FBackRadius = 10;
  TColor FColor = clRed;
  TAMClock* const FOwner;
  int FRadius = 90;
  int FWidth = 2;
};
