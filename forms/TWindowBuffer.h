#pragma once

#include <vector>

#include "forms/TBitmap.h"

class TForm;

// What a host shows in a form's window: the form rendered into a bitmap of
// the window's size. Only the parts marked are rendered again, and of those
// only the pixels that changed need sending to the screen. Where the window
// has more room than the form (a tiling compositor, a manager's minimum
// size), the rest shows the form's colour, not what the bitmap held. The
// bitmap holds at most Most x Most pixels of a window, whatever size another
// program gives it; the host shows the rest of a larger window in the
// form's colour, as it has nothing else to show there.
class TWindowBuffer {
 public:
  // The most pixels the bitmap holds each way: far more than any layout or
  // tray arrangement needs, and 4 MB at most.
  static constexpr int Most = 1024;

  // The window starts at the form's size.
  explicit TWindowBuffer(TForm& Form);

  const TBitmap& Pixels() const { return FBitmap; }
  // The part of a window of Width x Height that the bitmap holds.
  static TRect Held(int Width, int Height);
  // The window now has that size: all of it is to be rendered.
  void Resize(int Width, int Height);
  bool Fits(int Width, int Height) const;
  // Marks R (window coordinates) for rendering, as far as it lies in the
  // part held of a window of Width x Height; false while nothing is marked.
  bool Mark(const TRect& R, int Width, int Height);
  // What is marked and not yet rendered.
  TRect Dirty() const { return FDirty; }
  // Renders what is marked in the part held of a window of Width x Height,
  // all of it where the window lost what it showed (Shown false) or changed
  // its size, and returns the part to send: with Shown, only what changed.
  // Everything drawn since the last Render is part of what it returns.
  TRect Render(int Width, int Height, bool Shown);
  // Renders what is marked now, as an update must, and keeps the part that
  // changed for the next Render to send: what the same turn of the event
  // loop marks afterwards goes to the screen with it, in one update.
  void Draw(int Width, int Height);

 private:
  TRect RenderMarked(int Width, int Height, bool Shown);
  void FillBeyondForm(const TRect& Area);

  TForm& FForm;
  TBitmap FBitmap;
  TRect FDirty;
  // What Draw changed that is not yet sent.
  TRect FDrawn;
  // The pixels of the area being rendered as the window showed them before.
  std::vector<TColor> FShownPixels;
};
