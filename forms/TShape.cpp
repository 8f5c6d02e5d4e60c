/*
 * Paints a filled box and over it an outline of nested one-pixel frames, both through the canvas
 * brush; each setter stores its value and invalidates.
 */
#include "forms/TShape.h"

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 65);
}

void TShape::SetPen(const TPen& P) {
  FPen = P;
  Invalidate();
}

void TShape::SetBrush(const TBrush& B) {
  FBrush = B;
  Invalidate();
}

void TShape::Paint(TCanvas& Canvas, TPoint Origin) {
  const TRect Box = TRect::Bounds(Origin.X, Origin.Y, Width(), Height());
  Canvas.Brush = FBrush;
  Canvas.FillRect(Box);
  // The outline lies inside the bounds, Pen.Width pixels thick.
  Canvas.Brush.Color = FPen.Color;
  for (int I = 0; I < FPen.Width; ++I) {
    const TRect R{Box.Left + I, Box.Top + I, Box.Right - I, Box.Bottom - I};
    // A thick pen ends here: a 4 by 4 box holds two frames, and at I = 2 Left and Right meet.
    if (R.IsEmpty()) break;
    Canvas.FillRect(TRect{R.Left, R.Top, R.Right, R.Top + 1});
    Canvas.FillRect(TRect{R.Left, R.Bottom - 1, R.Right, R.Bottom});
    Canvas.FillRect(TRect{R.Left, R.Top, R.Left + 1, R.Bottom});
    Canvas.FillRect(TRect{R.Right - 1, R.Top, R.Right, R.Bottom});
  }
}
