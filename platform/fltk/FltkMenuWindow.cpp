#include "platform/fltk/FltkMenuWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "forms/TApplication.h"
#include "forms/TPopupMenu.h"

namespace {

constexpr Fl_Font MenuFont = FL_HELVETICA;
constexpr int MenuFontSize = 12;
// Room for the check or radio mark left of the caption, and after it.
constexpr int MarkWidth = 20;
constexpr int TrailingSpace = 24;

// The classic menu palette, as the clock's own frame uses.
const Fl_Color Face = fl_rgb_color(212, 208, 200);
const Fl_Color Light = fl_rgb_color(255, 255, 255);
const Fl_Color Shadow = fl_rgb_color(128, 128, 128);
const Fl_Color DarkShadow = fl_rgb_color(64, 64, 64);
const Fl_Color Selection = fl_rgb_color(10, 36, 106);

std::string WithoutAccessMarks(const std::string& Caption) {
  std::string Out;
  for (size_t I = 0; I < Caption.size(); ++I) {
    if (Caption[I] == '&' && I + 1 < Caption.size()) ++I;
    Out += Caption[I];
  }
  return Out;
}

int MenuWidth(const TMenuTracker& Tracker) {
  fl_font(MenuFont, MenuFontSize);
  int Widest = 0;
  for (const TMenuRow& Row : Tracker.Rows())
    Widest = std::max(Widest,
                      static_cast<int>(fl_width(WithoutAccessMarks(Row.Item->Caption()).c_str())));
  return 2 * TMenuTracker::Border + MarkWidth + Widest + TrailingSpace;
}

Word VirtualKey(int Key) {
  switch (Key) {
    case FL_Up:
      return VK_UP;
    case FL_Down:
      return VK_DOWN;
    case FL_Home:
      return VK_HOME;
    case FL_End:
      return VK_END;
    case FL_Enter:
    case FL_KP_Enter:
      return VK_RETURN;
    case FL_Escape:
      return VK_ESCAPE;
    case FL_F + 1:
      return VK_F1;
    default:
      return 0;
  }
}

}  // namespace

FltkMenuWindow::FltkMenuWindow(TPopupMenu& Menu, int ScreenX, int ScreenY)
    : Fl_Menu_Window(0, 0, 1, 1), FTracker(Menu) {
  end();
  // Past the window manager: no frame, no focus handling of its own.
  set_override();
  clear_border();
  const int W = MenuWidth(FTracker), H = FTracker.Height();
  int SX, SY, SW, SH;
  Fl::screen_xywh(SX, SY, SW, SH, ScreenX, ScreenY);
  const TPoint At = TMenuTracker::Place(ScreenX - SX, ScreenY - SY, W, H, SW, SH);
  resize(SX + At.X, SY + At.Y, W, H);
  FStartX = ScreenX;
  FStartY = ScreenY;
}

TMenuAction FltkMenuWindow::Run() {
  show();
  Fl::grab(this);
  // A session that ends closes the menu as Esc would.
  while (!FDone && shown() && !(Application && Application->Quitting())) Fl::wait();
  Fl::grab(nullptr);
  hide();
  return FResult;
}

void FltkMenuWindow::Finish(TMenuAction Action) {
  if (Action == TMenuAction::Stay) return;
  FResult = Action;
  FDone = true;
}

void FltkMenuWindow::draw() {
  fl_font(MenuFont, MenuFontSize);
  fl_color(Face);
  fl_rectf(0, 0, w(), h());
  // A raised two-line edge, as the desktop's menus of this style have.
  const int R = w() - 1, B = h() - 1;
  fl_color(Face);
  fl_xyline(0, 0, R - 1);
  fl_yxline(0, 0, B - 1);
  fl_color(Light);
  fl_xyline(1, 1, R - 2);
  fl_yxline(1, 1, B - 2);
  fl_color(Shadow);
  fl_xyline(1, B - 1, R - 1);
  fl_yxline(R - 1, 1, B - 1);
  fl_color(DarkShadow);
  fl_xyline(0, B, R);
  fl_yxline(R, 0, B);
  const auto& Rows = FTracker.Rows();
  for (int I = 0; I < static_cast<int>(Rows.size()); ++I)
    DrawRow(Rows[I], I == FTracker.Highlighted());
}

void FltkMenuWindow::DrawRow(const TMenuRow& Row, bool Highlighted) {
  const TMenuItem& Item = *Row.Item;
  const int L = TMenuTracker::Border, W = w() - 2 * TMenuTracker::Border;
  if (Item.IsSeparator()) {
    const int Y = Row.Top + Row.Height / 2 - 1;
    fl_color(Shadow);
    fl_xyline(L + 1, Y, L + W - 2);
    fl_color(Light);
    fl_xyline(L + 1, Y + 1, L + W - 2);
    return;
  }
  if (Highlighted) {
    fl_color(Selection);
    fl_rectf(L, Row.Top, W, Row.Height);
  }
  const Fl_Color Ink = !Item.Enabled() ? Shadow : Highlighted ? Light : FL_BLACK;
  const int CX = L + MarkWidth / 2, CY = Row.Top + Row.Height / 2;
  if (Item.Checked()) {
    fl_color(Ink);
    if (Item.RadioItem()) {
      fl_pie(CX - 3, CY - 3, 7, 7, 0, 360);
    } else {
      // A tick three pixels thick.
      for (int D = 0; D < 3; ++D) {
        fl_line(CX - 3, CY - 1 + D, CX - 1, CY + 1 + D);
        fl_line(CX - 1, CY + 1 + D, CX + 3, CY - 3 + D);
      }
    }
  }
  // Greyed text carries a white shadow, as on the desktop's classic menus.
  const int TX = L + MarkWidth, TW = W - MarkWidth;
  fl_draw_shortcut = 1;
  if (!Item.Enabled() && !Highlighted) {
    fl_color(Light);
    fl_draw(Item.Caption().c_str(), TX + 1, Row.Top + 1, TW, Row.Height, FL_ALIGN_LEFT, nullptr, 0);
  }
  fl_color(Ink);
  fl_draw(Item.Caption().c_str(), TX, Row.Top, TW, Row.Height, FL_ALIGN_LEFT, nullptr, 0);
  fl_draw_shortcut = 0;
}

int FltkMenuWindow::handle(int Event) {
  const int X = Fl::event_x(), Y = Fl::event_y();
  switch (Event) {
    case FL_MOVE:
    case FL_DRAG: {
      // The pointer's first small jitter after opening chooses nothing.
      if (std::abs(Fl::event_x_root() - FStartX) > 2 || std::abs(Fl::event_y_root() - FStartY) > 2)
        FMoved = true;
      const int Before = FTracker.Highlighted();
      FTracker.MouseMove(X, Y, w());
      if (FTracker.Highlighted() != Before) redraw();
      return 1;
    }
    case FL_PUSH:
      if (X < 0 || Y < 0 || X >= w() || Y >= h()) {
        Finish(TMenuAction::Close);
        return 1;
      }
      FPressed = true;
      return 1;
    case FL_RELEASE:
      // The release of the press that opened the menu is no choice.
      if (!FPressed && !FMoved) return 1;
      Finish(FTracker.MouseUp(X, Y, w()));
      redraw();
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      return HandleKey();
    case FL_ENTER:
    case FL_LEAVE:
    case FL_FOCUS:
    case FL_UNFOCUS:
      return 1;
    default:
      return Fl_Menu_Window::handle(Event);
  }
}

int FltkMenuWindow::HandleKey() {
  const Word Key = VirtualKey(Fl::event_key());
  TMenuAction Action = TMenuAction::Stay;
  if (Key) {
    Action = FTracker.KeyDown(Key);
  } else if (Fl::event_length() == 1 && !(Fl::event_state() & (FL_CTRL | FL_META))) {
    Action = FTracker.Character(Fl::event_text()[0]);
  }
  redraw();
  Finish(Action);
  return 1;
}
