#include "forms/TExplorerButton.h"

#include "forms/TCanvas.h"
#include "forms/TForm.h"
#include "forms/TPopupMenu.h"

TExplorerButton::TExplorerButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 14, 10);
}

void TExplorerButton::Paint(TCanvas& Canvas, TPoint Origin) {
  // Flat and monochrome: only the drop-down mark, a small black triangle.
  Canvas.Brush.Color = clBlack;
  const int CX = Origin.X + Width() / 2, Top = Origin.Y + (Height() - 3) / 2;
  for (int Row = 0; Row < 3; ++Row)
    Canvas.FillRect(TRect{CX - 2 + Row, Top + Row, CX + 3 - Row, Top + Row + 1});
}

void TExplorerButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FDropdownMenu) return;
  TForm* Form = ParentForm();
  if (!Form) return;
  Form->BringToFront();
  // From the button's place on the screen: the form's own position means
  // something else while it sits inside another window.
  const TPoint Corner = ClientToScreen({0, Height()});
  FDropdownMenu->SetPopupComponent(this);
  FDropdownMenu->Popup(Corner.X, Corner.Y);
}
