#pragma once

#include "forms/TCanvas.h"
#include "forms/TGraphicControl.h"

// A filled rectangle with an outline, drawn into the parent's bitmap; one
// pixel high it is a line in the pen's colour.
class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* AOwner);

  const TPen& Pen() const { return FPen; }
  void SetPen(const TPen& P);
  const TBrush& Brush() const { return FBrush; }
  void SetBrush(const TBrush& B);

  void Paint(TCanvas& Canvas, TPoint Origin) override;

 private:
  TPen FPen;
  TBrush FBrush;
};
