/*
 * Keeps a label's look and accelerator in step with its properties. Setters that change what is
 * shown skip equal values, then go through Update, which asks for a repaint and reports the
 * change. Paint fills only the background, since the text is drawn elsewhere.
 */
#include "forms/TLabel.h"

#include "forms/Accelerator.h"
#include "forms/TCanvas.h"
#include "forms/TWinControl.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 65, 13);
  SetParentColor(true);
}

void TLabel::SetCaption(const std::string& C) {
  if (C == FCaption) return;
  FCaption = C;
  Update();
}

void TLabel::SetTransparent(bool V) {
  if (V == FTransparent) return;
  FTransparent = V;
  Update();
}

void TLabel::SetAlignment(TAlignment A) {
  if (A == FAlignment) return;
  FAlignment = A;
  Update();
}

void TLabel::SetWordWrap(bool V) {
  if (V == FWordWrap) return;
  FWordWrap = V;
  Update();
}

void TLabel::SetShowAccelChar(bool V) {
  if (V == FShowAccelChar) return;
  FShowAccelChar = V;
  Update();
}

void TLabel::Update() {
  // The text is drawn by the peer over this area; a transparent label needs
  // the area below redrawn when its text goes.
  Invalidate();
  Changed();
}

void TLabel::Paint(TCanvas& Canvas, TPoint Origin) {
  if (FTransparent) return;
  Canvas.Brush.Color = Color();
  Canvas.FillRect(TRect::Bounds(Origin.X, Origin.Y, Width(), Height()));
}

bool TLabel::DialogChar(Word Key) {
  // The pointer is tested before CanFocus is called on it, so a label without a target just leaves
  // the key unhandled.
  if (!FShowAccelChar || !FFocusControl || !IsAccel(Key, FCaption) || !FFocusControl->CanFocus())
    return false;
  FFocusControl->SetFocus();
  return true;
}
