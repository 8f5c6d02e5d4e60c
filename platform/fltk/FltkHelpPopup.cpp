/*
 * Sizes a borderless window to an HTML text, places it by a screen point and grabs FLTK's events
 * until a click or Escape. Popup lays out, measures, places, shows and grabs in that order; handle
 * ends it through Close, which gives the grab back.
 */
#include "platform/fltk/FltkHelpPopup.h"

#include <FL/Fl.H>
#include <FL/Fl_Help_View.H>

#include <algorithm>

#include "platform/fltk/FltkUiScale.h"

namespace {

// At scale 1; at scale N every length and the text are N times as large.
constexpr int BasePopupWidth = 320;
constexpr int BaseMargin = 4;
constexpr int BaseMaxHeight = 400;
constexpr int BaseGap = 12;

}  // namespace

FltkHelpPopup::FltkHelpPopup(const std::string& Title) : Fl_Menu_Window(0, 0, BasePopupWidth, 60) {
  copy_label(Title.c_str());
  set_override();
  clear_border();
  box(FL_BORDER_BOX);
  color(fl_rgb_color(255, 255, 225));
  // Created between the window's constructor and end(), so it becomes the window's child and is
  // deleted with it.
  FView = new Fl_Help_View(1, 1, BasePopupWidth - 2, 58);
  FBaseTextSize = FView->textsize();
  FView->box(FL_FLAT_BOX);
  FView->color(color());
  FView->scrollbar_size(1);
  end();
}

void FltkHelpPopup::Popup(const std::string& Html, int ScreenX, int ScreenY) {
  const int N = FltkUiScale::Get();
  const int PopupWidth = BasePopupWidth * N;
  FView->textsize(FBaseTextSize * N);
  // Laid out at full height first, then shrunk to the text.
  FView->resize(1, 1, PopupWidth - 2, 2000 * N);
  FView->value(Html.c_str());
  const int H = std::min(FView->size() + 2 * BaseMargin * N, BaseMaxHeight * N);
  int SX, SY, SW, SH;
  Fl::screen_xywh(SX, SY, SW, SH, ScreenX, ScreenY);
  const int X = std::clamp(ScreenX - PopupWidth / 2, SX, SX + SW - PopupWidth);
  int Y = ScreenY + BaseGap * N;
  // Without room below, it goes above the point: at scale 1, with the point at 1000, a height of
  // 200 and a screen ending at 1080, 1012 + 200 is too low, so Y becomes 788.
  if (Y + H > SY + SH) Y = ScreenY - BaseGap * N - H;
  resize(X, std::max(Y, SY), PopupWidth, H);
  FView->resize(1, 1, PopupWidth - 2, H - 2);
  show();
  Fl::grab(this);
}

void FltkHelpPopup::Close() {
  // Another window's grab is left alone.
  if (Fl::grab() == this) Fl::grab(nullptr);
  hide();
}

int FltkHelpPopup::handle(int Event) {
  switch (Event) {
    case FL_PUSH:
      Close();
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      if (Fl::event_key() == FL_Escape) Close();
      return 1;
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOVE:
      return 1;
    default:
      return Fl_Menu_Window::handle(Event);
  }
}
