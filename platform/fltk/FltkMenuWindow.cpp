#include "platform/fltk/FltkMenuWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "forms/IUiSession.h"
#include "forms/TPopupMenu.h"
#include "platform/fltk/FltkUiScale.h"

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

// In the menu's own units, which are N window pixels at scale N; the text
// is measured at the size it is drawn.
int MenuWidth(const TMenuTracker& Tracker, int N) {
  fl_font(MenuFont, MenuFontSize * N);
  int Widest = 0;
  for (const TMenuRow& Row : Tracker.Rows())
    Widest = std::max(Widest,
                      static_cast<int>(fl_width(WithoutAccessMarks(Row.Item->Caption()).c_str())));
  return 2 * TMenuTracker::Border + MarkWidth + (Widest + N - 1) / N + TrailingSpace;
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

FltkMenuWindow::FltkMenuWindow(TPopupMenu& Menu, int ScreenX, int ScreenY,
                               const IUiSession& Session)
    : Fl_Menu_Window(0, 0, 1, 1), FTracker(Menu), FSession(Session), FScale(FltkUiScale::Get()) {
  end();
  // Past the window manager: no frame, no focus handling of its own.
  set_override();
  clear_border();
  const int W = MenuWidth(FTracker, FScale) * FScale, H = FTracker.Height() * FScale;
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
  while (!FDone && shown() && !FSession.Quitting()) Fl::wait();
  Fl::grab(nullptr);
  hide();
  return FResult;
}

void FltkMenuWindow::Finish(TMenuAction Action) {
  if (Action == TMenuAction::Stay) return;
  FResult = Action;
  FDone = true;
}

void FltkMenuWindow::Fill(int X, int Y, int W, int H) const {
  fl_rectf(X * FScale, Y * FScale, W * FScale, H * FScale);
}

void FltkMenuWindow::draw() {
  fl_font(MenuFont, MenuFontSize * FScale);
  fl_color(Face);
  fl_rectf(0, 0, w(), h());
  // A raised two-line edge, as the desktop's menus of this style have; at
  // scale N each line is N pixels thick.
  const int R = w() / FScale - 1, B = h() / FScale - 1;
  fl_color(Light);
  Fill(1, 1, R - 2, 1);
  Fill(1, 1, 1, B - 2);
  fl_color(Shadow);
  Fill(1, B - 1, R - 1, 1);
  Fill(R - 1, 1, 1, B - 1);
  fl_color(DarkShadow);
  Fill(0, B, R + 1, 1);
  Fill(R, 0, 1, B + 1);
  const auto& Rows = FTracker.Rows();
  for (int I = 0; I < static_cast<int>(Rows.size()); ++I)
    DrawRow(Rows[I], I == FTracker.Highlighted());
}

void FltkMenuWindow::DrawRow(const TMenuRow& Row, bool Highlighted) {
  const TMenuItem& Item = *Row.Item;
  const int N = FScale;
  const int L = TMenuTracker::Border, W = w() / N - 2 * TMenuTracker::Border;
  if (Item.IsSeparator()) {
    const int Y = Row.Top + Row.Height / 2 - 1;
    fl_color(Shadow);
    Fill(L + 1, Y, W - 2, 1);
    fl_color(Light);
    Fill(L + 1, Y + 1, W - 2, 1);
    return;
  }
  if (Highlighted) {
    fl_color(Selection);
    Fill(L, Row.Top, W, Row.Height);
  }
  const Fl_Color Ink = !Item.Enabled() ? Shadow : Highlighted ? Light : FL_BLACK;
  const int CX = (L + MarkWidth / 2) * N, CY = (Row.Top + Row.Height / 2) * N;
  if (Item.Checked()) {
    fl_color(Ink);
    if (Item.RadioItem()) {
      fl_pie(CX - 3 * N, CY - 3 * N, 7 * N, 7 * N, 0, 360);
    } else {
      // A tick three lines thick, each line N pixels wide.
      for (int D = 0; D < 3 * N; ++D) {
        for (int J = 0; J < N; ++J) {
          fl_line(CX - 3 * N + J, CY - N + D, CX - N + J, CY + N + D);
          fl_line(CX - N + J, CY + N + D, CX + 3 * N + J, CY - 3 * N + D);
        }
      }
    }
  }
  // Greyed text carries a white shadow, as on the desktop's classic menus.
  const int TX = (L + MarkWidth) * N, TW = (W - MarkWidth) * N;
  const int TY = Row.Top * N, TH = Row.Height * N;
  fl_draw_shortcut = 1;
  if (!Item.Enabled() && !Highlighted) {
    fl_color(Light);
    fl_draw(Item.Caption().c_str(), TX + N, TY + N, TW, TH, FL_ALIGN_LEFT, nullptr, 0);
  }
  fl_color(Ink);
  fl_draw(Item.Caption().c_str(), TX, TY, TW, TH, FL_ALIGN_LEFT, nullptr, 0);
  fl_draw_shortcut = 0;
}

int FltkMenuWindow::handle(int Event) {
  // The tracker counts the menu's own units.
  const auto Units = [this](int Pixels) {
    return Pixels >= 0 ? Pixels / FScale : -((FScale - 1 - Pixels) / FScale);
  };
  const int X = Units(Fl::event_x()), Y = Units(Fl::event_y()), W = w() / FScale;
  switch (Event) {
    case FL_MOVE:
    case FL_DRAG: {
      // The pointer's first small jitter after opening chooses nothing.
      const int Jitter = 2 * FScale;
      if (std::abs(Fl::event_x_root() - FStartX) > Jitter ||
          std::abs(Fl::event_y_root() - FStartY) > Jitter)
        FMoved = true;
      const int Before = FTracker.Highlighted();
      FTracker.MouseMove(X, Y, W);
      if (FTracker.Highlighted() != Before) redraw();
      return 1;
    }
    case FL_PUSH:
      if (Fl::event_x() < 0 || Fl::event_y() < 0 || Fl::event_x() >= w() || Fl::event_y() >= h()) {
        Finish(TMenuAction::Close);
        return 1;
      }
      FPressed = true;
      return 1;
    case FL_RELEASE:
      // The release of the press that opened the menu is no choice.
      if (!FPressed && !FMoved) return 1;
      Finish(FTracker.MouseUp(X, Y, W));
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
