/*
 * Draws a bevel ring by ring, working inward until Width or the area runs out.
 */
#include "forms/Frame3D.h"

#include "forms/TCanvas.h"

void Frame3D(TCanvas& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width) {
  for (int I = 0; I < Width && !R.IsEmpty(); ++I) {
    const int L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
    Canvas.Brush.Color = TopColor;
    Canvas.FillRect(TRect{L, T, Rt, T + 1});
    Canvas.FillRect(TRect{L, T, L + 1, B});
    Canvas.Brush.Color = BottomColor;
    Canvas.FillRect(TRect{Rt, T, Rt + 1, B + 1});
    Canvas.FillRect(TRect{L, B, Rt + 1, B + 1});
    // R is the caller's own rectangle, so it ends as the area inside the frame.
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  }
}
