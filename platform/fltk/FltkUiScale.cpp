#include "platform/fltk/FltkUiScale.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>

#include <string>

namespace {

// FLTK's own frames as rings of grey, outermost first (bottom, right, top,
// left for each ring, as fl_frame2 reads them).
constexpr const char* UpRings = "AAWWMMTT";
constexpr const char* DownRings = "WWMMPPAA";
constexpr const char* ThinUpRings = "WWHH";
constexpr const char* ThinDownRings = "HHWW";

// Each ring of a frame drawn N times, one inside the other.
void ScaledFrame(const char* Rings, int X, int Y, int W, int H) {
  const int N = FltkUiScale::Get();
  std::string Thick;
  for (const char* Ring = Rings; *Ring; Ring += 4)
    for (int I = 0; I < N; ++I) Thick.append(Ring, 4);
  fl_frame2(Thick.c_str(), X, Y, W, H);
}

// The face inside a frame of Width rings.
void Face(int Rings, int X, int Y, int W, int H, Fl_Color C) {
  const int D = Rings * FltkUiScale::Get();
  fl_color(Fl::box_color(C));
  fl_rectf(X + D, Y + D, W - 2 * D, H - 2 * D);
}

void UpFrame(int X, int Y, int W, int H, Fl_Color) {
  ScaledFrame(UpRings, X, Y, W, H);
}
void DownFrame(int X, int Y, int W, int H, Fl_Color) {
  ScaledFrame(DownRings, X, Y, W, H);
}
void UpBox(int X, int Y, int W, int H, Fl_Color C) {
  Face(2, X, Y, W, H, C);
  UpFrame(X, Y, W, H, C);
}
void DownBox(int X, int Y, int W, int H, Fl_Color C) {
  Face(2, X, Y, W, H, C);
  DownFrame(X, Y, W, H, C);
}
void ThinUpBox(int X, int Y, int W, int H, Fl_Color C) {
  Face(1, X, Y, W, H, C);
  ScaledFrame(ThinUpRings, X, Y, W, H);
}
void ThinDownBox(int X, int Y, int W, int H, Fl_Color C) {
  Face(1, X, Y, W, H, C);
  ScaledFrame(ThinDownRings, X, Y, W, H);
}

// The field's own frame and face are the sunken box's, as it is drawn now.
void FieldFrame(int X, int Y, int W, int H, Fl_Color C) {
  Fl::get_boxtype(FL_DOWN_BOX)(X, Y, W, H, C);
}

constexpr Fl_Boxtype Field = FL_FREE_BOXTYPE;

}  // namespace

Fl_Boxtype FltkUiScale::FieldBox() {
  if (!FFieldBoxSet) SetFieldBox();
  return Field;
}

void FltkUiScale::SetFieldBox() {
  // FLTK's field draws its text one pixel right of the box's inset; the
  // inset takes the other N - 1 of the scaled padding, on both sides.
  const int Extra = FScale - 1;
  const auto U = [](int D) { return static_cast<uchar>(D); };
  Fl::set_boxtype(Field, FieldFrame, U(Fl::box_dx(FL_DOWN_BOX) + Extra), U(Fl::box_dy(FL_DOWN_BOX)),
                  U(Fl::box_dw(FL_DOWN_BOX) + 2 * Extra), U(Fl::box_dh(FL_DOWN_BOX)));
  FFieldBoxSet = true;
}

void FltkUiScale::Set(int N) {
  N = N < 1 ? 1 : N > 4 ? 4 : N;
  if (N == FScale) return;
  // FLTK keeps its own frames for the first change's way back to 1x.
  struct TSaved {
    Fl_Boxtype Type;
    Fl_Box_Draw_F* Draw;
    uchar Dx, Dy, Dw, Dh;
  };
  static const auto Save = [](Fl_Boxtype T) {
    return TSaved{T,
                  Fl::get_boxtype(T),
                  static_cast<uchar>(Fl::box_dx(T)),
                  static_cast<uchar>(Fl::box_dy(T)),
                  static_cast<uchar>(Fl::box_dw(T)),
                  static_cast<uchar>(Fl::box_dh(T))};
  };
  static const TSaved Saved[] = {Save(FL_UP_BOX),     Save(FL_DOWN_BOX),    Save(FL_UP_FRAME),
                                 Save(FL_DOWN_FRAME), Save(FL_THIN_UP_BOX), Save(FL_THIN_DOWN_BOX)};
  // Tooltips, which the dialogs' controls show, with text N times as large;
  // the scroll bars of lists and help N times as wide.
  static const Fl_Fontsize TooltipSize = Fl_Tooltip::size();
  static const int ScrollbarSize = Fl::scrollbar_size();
  Fl_Tooltip::size(TooltipSize * N);
  Fl::scrollbar_size(ScrollbarSize * N);
  FScale = N;
  if (N == 1) {
    for (const TSaved& S : Saved) Fl::set_boxtype(S.Type, S.Draw, S.Dx, S.Dy, S.Dw, S.Dh);
    SetFieldBox();
    return;
  }
  const auto U = [](int D) { return static_cast<uchar>(D); };
  Fl::set_boxtype(FL_UP_BOX, UpBox, U(2 * N), U(2 * N), U(4 * N), U(4 * N));
  Fl::set_boxtype(FL_DOWN_BOX, DownBox, U(2 * N), U(2 * N), U(4 * N), U(4 * N));
  Fl::set_boxtype(FL_UP_FRAME, UpFrame, U(2 * N), U(2 * N), U(4 * N), U(4 * N));
  Fl::set_boxtype(FL_DOWN_FRAME, DownFrame, U(2 * N), U(2 * N), U(4 * N), U(4 * N));
  Fl::set_boxtype(FL_THIN_UP_BOX, ThinUpBox, U(N), U(N), U(2 * N), U(2 * N));
  Fl::set_boxtype(FL_THIN_DOWN_BOX, ThinDownBox, U(N), U(N), U(2 * N), U(2 * N));
  SetFieldBox();
}
