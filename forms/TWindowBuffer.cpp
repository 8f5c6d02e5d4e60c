/*
 * Keeps a bitmap of the window and one dirty rectangle, which Mark grows and Render uses up.
 * Render draws the form into that area, fills what lies beyond the form, and narrows the result by
 * comparing with pixels saved beforehand.
 */
#include "forms/TWindowBuffer.h"

#include "forms/TCanvas.h"
#include "forms/TForm.h"

TWindowBuffer::TWindowBuffer(TForm& Form) : FForm(Form) {
  FBitmap.SetSize(Form.Width(), Form.Height());
}

void TWindowBuffer::Resize(int Width, int Height) {
  FBitmap.SetSize(Width, Height);
  Mark(TRect{0, 0, Width, Height}, Width, Height);
}

bool TWindowBuffer::Mark(const TRect& R, int Width, int Height) {
  // Union gives a bounding box, so small marks in two opposite corners mark the whole window.
  FDirty = FDirty.Union(R.Intersect(TRect{0, 0, Width, Height}));
  return !FDirty.IsEmpty();
}

TRect TWindowBuffer::Render(int Width, int Height, bool Shown) {
  // Where the window still shows the bitmap as last rendered, only the
  // pixels that change need sending: a tick of the analog face moves a
  // hand, not the whole face.
  const TRect Whole{0, 0, Width, Height};
  TRect Area = Shown ? FDirty : Whole;
  // Cleared before the form renders, so that a Mark made meanwhile is kept for the next call.
  FDirty = TRect{};
  if (!Fits(Width, Height)) {
    FBitmap.SetSize(Width, Height);
    Area = Whole;
    // After a change of size there are no earlier pixels to compare with.
    Shown = false;
  }
  Area = Area.Intersect(Whole);
  if (!Area.IsEmpty()) {
    // Must come before the form draws over these pixels.
    if (Shown) FBitmap.SaveArea(Area, FShownPixels);
    FForm.Render(FBitmap, Area);
    if (Width > FForm.Width() || Height > FForm.Height()) FillBeyondForm(Area);
    FForm.ClearDirty();
    if (Shown) Area = FBitmap.ChangedWithin(Area, FShownPixels);
  }
  return Area;
}

void TWindowBuffer::FillBeyondForm(const TRect& Area) {
  const TRect Form{0, 0, FForm.Width(), FForm.Height()};
  // The right strip has the full height and takes the corner; the bottom one ends at the form's
  // right edge, so they do not overlap.
  const TRect Beyond[] = {{Form.Right, 0, FBitmap.Width(), FBitmap.Height()},
                          {0, Form.Bottom, Form.Right, FBitmap.Height()}};
  TCanvas& Canvas = FBitmap.Canvas();
  Canvas.Brush.Color = FForm.Color();
  for (const TRect& Part : Beyond)
    if (const TRect Fill = Part.Intersect(Area); !Fill.IsEmpty()) Canvas.FillRect(Fill);
}
