/*
 * Draws an etched frame and moves the focus inside when its accelerator is pressed; the form
 * offers the key to showing controls until one returns true.
 */
#include "forms/TGroupBox.h"

#include "forms/Accelerator.h"
#include "forms/TCanvas.h"

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 105);
  SetParentColor(true);
}

void TGroupBox::SetCaption(const std::string& C) {
  if (C == FCaption) return;
  FCaption = C;
  Changed();
}

void TGroupBox::Paint(TCanvas& Canvas, TPoint Origin) {
  TWinControl::Paint(Canvas, Origin);
  // A shadow line with a highlight line one pixel below and right of it.
  const int L = Origin.X, T = Origin.Y + Font().Height / 2, R = Origin.X + Width(),
            B = Origin.Y + Height();
  Canvas.Brush.Color = clBtnHighlight;
  Canvas.FillRect(TRect{L + 1, T + 1, R, T + 2});
  Canvas.FillRect(TRect{L + 1, T + 1, L + 2, B});
  Canvas.FillRect(TRect{L, B - 1, R, B});
  Canvas.FillRect(TRect{R - 1, T, R, B});
  // The shadow is drawn second because the lines cross: the highlight also covers (R - 2, T + 1)
  // and (L + 1, B - 2), which belong to the shadow.
  Canvas.Brush.Color = clBtnShadow;
  Canvas.FillRect(TRect{L, T, R - 1, T + 1});
  Canvas.FillRect(TRect{L, T, L + 1, B - 1});
  Canvas.FillRect(TRect{L, B - 2, R - 1, B - 1});
  Canvas.FillRect(TRect{R - 2, T, R - 1, B - 1});
}

// False when nothing inside can take focus, so the form's search goes on to other controls.
bool TGroupBox::DialogChar(Word Key) {
  if (!IsAccel(Key, FCaption)) return false;
  std::vector<TWinControl*> Inside;
  GetTabOrderList(Inside);
  for (TWinControl* C : Inside)
    if (C->TabStop() && C->CanFocus()) {
      C->SetFocus();
      return true;
    }
  return false;
}
