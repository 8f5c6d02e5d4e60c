#pragma once

#include <FL/Fl_Button.H>

// A push button as our dialogs and message boxes draw it: a framed button
// (the one Enter presses) wears a black frame, and at scale N that frame and
// the pressed text's shift are N pixels.
class FltkPushButton : public Fl_Button {
 public:
  FltkPushButton(int X, int Y, int W, int H) : Fl_Button(X, Y, W, H) {}

  // Which button wears the frame depends on where the focus is: a change of
  // focus redraws the window's buttons.
  int handle(int Event) override;

 protected:
  // Draws the button at scale N; Focused adds the focus rectangle.
  void DrawFace(int N, bool Framed, bool Focused);
};
