/*
 * Draws a push button from the outside in, black frame, box, label and focus rectangle, and
 * redraws the whole window when the focus comes or goes.
 */
#include "platform/fltk/FltkPushButton.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

int FltkPushButton::handle(int Event) {
  const int Used = Fl_Button::handle(Event);
  if ((Event == FL_FOCUS || Event == FL_UNFOCUS) && window()) window()->redraw();
  return Used;
}

void FltkPushButton::DrawFace(int N, bool Framed, bool Focused) {
  const int I = Framed ? N : 0;
  if (Framed) {
    fl_color(FL_BLACK);
    fl_rectf(x(), y(), w(), h());
  }
  // The frame is taken out of the button's own area: 80 x 24 framed at scale 2 leaves a 76 x 20
  // face.
  const int X = x() + I, Y = y() + I, W = w() - 2 * I, H = h() - 2 * I;
  const bool Down = value() != 0;
  draw_box(Down ? FL_DOWN_BOX : FL_UP_BOX, X, Y, W, H, color());
  const int Shift = Down ? N : 0;
  draw_label(X + Shift, Y + Shift, W, H, FL_ALIGN_CENTER | FL_ALIGN_CLIP);
  if (Focused) draw_focus(FL_UP_BOX, X + N, Y + N, W - 2 * N, H - 2 * N);
}
