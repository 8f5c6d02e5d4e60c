/*
 * Keeps a bitmap of a form in step with its window, repainting only the bounding box of what was
 * marked. Mark gathers rectangles in FDirty; RenderMarked empties it, paints and narrows the
 * result to the pixels that differ. Draw stores that result in FDrawn, while Render returns it
 * joined with FDrawn, which it then clears.
 */
#include "forms/TWindowBuffer.h"

#include <algorithm>

#include "forms/TCanvas.h"
#include "forms/TForm.h"

TWindowBuffer::TWindowBuffer(TForm& Form) : FForm(Form) {
  FBitmap.SetSize(Form.Width(), Form.Height());
}

TRect TWindowBuffer::Held(int Width, int Height) {
  return TRect{0, 0, std::clamp(Width, 0, Most), std::clamp(Height, 0, Most)};
}

void TWindowBuffer::Resize(int Width, int Height) {
  const TRect Whole = Held(Width, Height);
  FBitmap.SetSize(Whole.Right, Whole.Bottom);
  Mark(Whole, Width, Height);
}

bool TWindowBuffer::Fits(int Width, int Height) const {
  const TRect Whole = Held(Width, Height);
  return FBitmap.Width() == Whole.Right && FBitmap.Height() == Whole.Bottom;
}

bool TWindowBuffer::Mark(const TRect& R, int Width, int Height) {
  FDirty = FDirty.Union(R.Intersect(Held(Width, Height)));
  return !FDirty.IsEmpty();
}

void TWindowBuffer::Draw(int Width, int Height) {
  FDrawn = FDrawn.Union(RenderMarked(Width, Height, true));
}

TRect TWindowBuffer::Render(int Width, int Height, bool Shown) {
  const TRect Area = RenderMarked(Width, Height, Shown).Union(FDrawn);
  FDrawn = TRect{};
  // The window may have shrunk since a Draw, so the kept part is cut to the present size.
  return Area.Intersect(Held(Width, Height));
}

TRect TWindowBuffer::RenderMarked(int Width, int Height, bool Shown) {
  // Where the window still shows the bitmap as last rendered, only the
  // pixels that change need sending: a tick of the analog face moves a
  // hand, not the whole face.
  const TRect Whole = Held(Width, Height);
  TRect Area = Shown ? FDirty : Whole;
  // Cleared before painting, so that a mark made while the form paints stays for the next pass.
  FDirty = TRect{};
  if (!Fits(Width, Height)) {
    FBitmap.SetSize(Whole.Right, Whole.Bottom);
    Area = Whole;
    Shown = false;
  }
  Area = Area.Intersect(Whole);
  if (!Area.IsEmpty()) {
    // Saved before the form paints over them; the comparison below needs the old pixels and comes
    // after the fill.
    if (Shown) FBitmap.SaveArea(Area, FShownPixels);
    FForm.Render(FBitmap, Area);
    if (Width > FForm.Width() || Height > FForm.Height()) FillBeyondForm(Area);
    if (Shown) Area = FBitmap.ChangedWithin(Area, FShownPixels);
  }
  return Area;
}

void TWindowBuffer::FillBeyondForm(const TRect& Area) {
  const TRect Form{0, 0, FForm.Width(), FForm.Height()};
  // A form of 200 x 100 in a bitmap of 300 x 150 leaves {200, 0, 300, 150} and {0, 100, 200, 150},
  // which do not overlap.
  const TRect Beyond[] = {{Form.Right, 0, FBitmap.Width(), FBitmap.Height()},
                          {0, Form.Bottom, Form.Right, FBitmap.Height()}};
  TCanvas& Canvas = FBitmap.Canvas();
  Canvas.Brush.Color = FForm.Color();
  for (const TRect& Part : Beyond)
    if (const TRect Fill = Part.Intersect(Area); !Fill.IsEmpty()) Canvas.FillRect(Fill);
}
