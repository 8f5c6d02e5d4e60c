#include "platform/fltk/FltkMessageBoxService.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fltk/FltkPushButton.h"
#include "platform/fltk/FltkStyle.h"
#include "platform/fltk/FltkUiScale.h"
#include "platform/x11/X11ServerGrab.h"
#include "platform/x11/X11WindowHints.h"

namespace {

// The layout in pixels at scale 1, as the desktop's own message boxes have
// it; longer lines wrap. At scale N every length is N times as long.
constexpr int BaseMargin = 12;
constexpr int BaseIconSize = 40;
constexpr int BaseButtonWidth = 80, BaseButtonHeight = 25, BaseButtonGap = 8;
constexpr int BaseMaxTextWidth = 420;
constexpr int BaseMarkSize = 28;

// A button of the box. The one that Enter presses, the focused one, wears a
// black frame, as the dialogs' buttons do.
class TBoxButton : public FltkPushButton {
 public:
  TBoxButton(int X, int Y, int W, int H) : FltkPushButton(X, Y, W, H) {}

  void draw() override {
    const bool Focused = Fl::focus() == this;
    DrawFace(FltkUiScale::Get(), Focused, Focused);
  }
};

// One box: the answer of the button pressed, or of Esc and the close
// command, which answer as the last button does.
class TBoxWindow : public Fl_Window {
 public:
  TBoxWindow(int W, int H, const char* Title) : Fl_Window(W, H, Title) {
    callback(Cancelled, this);
  }
  int Answer = 0;
  int CancelAnswer = 0;
  bool Answered = false;

  // The manager is to keep the place asked for, as it keeps a user's.
  void PlaceAt(int X, int Y) {
    position(X, Y);
    force_position(1);
  }

  static void Pressed(Fl_Widget* Button, void* Data) {
    auto* Self = static_cast<TBoxWindow*>(Button->window());
    Self->Answer = static_cast<int>(reinterpret_cast<std::intptr_t>(Data));
    Self->Answered = true;
  }

  int handle(int Event) override {
    // Enter presses the focused button.
    const bool Enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    if ((Event == FL_KEYBOARD || Event == FL_SHORTCUT) && Enter)
      if (auto* Button = dynamic_cast<Fl_Button*>(Fl::focus());
          Button && Button->window() == this) {
        Button->do_callback();
        return 1;
      }
    return Fl_Window::handle(Event);
  }

 private:
  static void Cancelled(Fl_Widget*, void* Data) {
    auto* Self = static_cast<TBoxWindow*>(Data);
    Self->Answer = Self->CancelAnswer;
    Self->Answered = true;
  }
};

// Maps the box with the Motif hints of a dialog: a title and a window menu,
// moved and closed, never minimised or maximised. The manager reads them
// when it takes the window on, so the grab holds it back until they are
// written.
void ShowAsDialog(Fl_Window& Box) {
  fl_open_display();
  const X11ServerGrab Grab(fl_display);
  Box.show();
  X11WindowHints::SetMotifHints(fl_display, fl_xid(&Box), true, true, true);
}

struct TButtonSpec {
  const std::string* Caption;
  int Answer;
};

}  // namespace

FltkMessageBoxService::FltkMessageBoxService(const TPlatformIdentity& Identity,
                                             std::function<TRect()> PrimaryMonitor,
                                             std::function<bool(const char*)> DisplayReady)
    : FIdentity(Identity),
      FPrimaryMonitor(std::move(PrimaryMonitor)),
      FDisplayReady(std::move(DisplayReady)) {}

TRect FltkMessageBoxService::Anchor() const {
  // A box raised by a modal dialog belongs over it.
  if (Fl_Window* Dialog = Fl::modal(); Dialog && Dialog->shown() && Dialog->visible())
    return TRect::Bounds(Dialog->x(), Dialog->y(), Dialog->w(), Dialog->h());
  return FPrimaryMonitor();
}

int FltkMessageBoxService::MessageBox(const std::string& Text, const std::string& Caption,
                                      unsigned Flags) {
  const bool YesNo = Flags & MB_YESNO;
  const std::vector<TButtonSpec> Buttons =
      YesNo ? std::vector<TButtonSpec>{{&FIdentity.YesButton, IDYES}, {&FIdentity.NoButton, IDNO}}
            : std::vector<TButtonSpec>{{&FIdentity.OkButton, IDOK}};
  const int Cancel = Buttons.back().Answer;
  if (FSession && FSession->Quitting()) return Cancel;
  if (FDisplayReady && !FDisplayReady("a message box")) {
    // Said where it can still be read.
    std::fprintf(stderr, "zorbula: %s: %s\n", Caption.c_str(), Text.c_str());
    return Cancel;
  }

  // Every length at the platform's scale; the text is drawn at that size.
  const int N = FltkUiScale::Get();
  const int Margin = BaseMargin * N, IconSize = BaseIconSize * N;
  const int ButtonWidth = BaseButtonWidth * N, ButtonHeight = BaseButtonHeight * N;
  const int ButtonGap = BaseButtonGap * N, MaxTextWidth = BaseMaxTextWidth * N;
  const TFont DialogFont;
  const Fl_Font Font = FltkFont(DialogFont);
  const auto Size = static_cast<Fl_Fontsize>(DialogFont.Height * N);
  const std::string Label = FltkLabel(Text, false);
  fl_font(Font, Size);
  int TextW = 0, TextH = 0;
  fl_measure(Label.c_str(), TextW, TextH, 0);
  const bool Wrapped = TextW > MaxTextWidth;
  if (Wrapped) {
    TextW = MaxTextWidth;
    fl_measure(Label.c_str(), TextW, TextH, 0);
  }
  const int Count = static_cast<int>(Buttons.size());
  const int RowW = Count * ButtonWidth + (Count - 1) * ButtonGap;
  const int BodyH = std::max(IconSize, TextH);
  const int W = std::max(RowW, IconSize + Margin + TextW) + 2 * Margin;
  const int H = Margin + BodyH + Margin + ButtonHeight + Margin;

  TBoxWindow Box(W, H, Caption.c_str());
  Box.CancelAnswer = Cancel;
  const Fl_Color Face = FltkColor(clBtnFace);
  Box.color(Face);
  const char* Mark = (Flags & MB_ICONSTOP) ? "!" : (Flags & MB_ICONQUESTION) ? "?" : "i";
  auto* Icon = new Fl_Box(FL_THIN_UP_BOX, Margin, Margin, IconSize, IconSize, Mark);
  Icon->color(FL_WHITE);
  Icon->labelfont(FL_TIMES_BOLD);
  Icon->labelsize(BaseMarkSize * N);
  Icon->labelcolor((Flags & MB_ICONSTOP) ? FL_RED : FL_BLUE);
  auto* Message =
      new Fl_Box(FL_NO_BOX, 2 * Margin + IconSize, Margin + (BodyH - TextH) / 2, TextW, TextH, "");
  Message->copy_label(Label.c_str());
  Message->labelfont(Font);
  Message->labelsize(Size);
  Message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | (Wrapped ? FL_ALIGN_WRAP : 0));
  // The buttons in a row, centred below; the first is the default one.
  int X = (W - RowW) / 2;
  const int Y = H - Margin - ButtonHeight;
  Fl_Button* First = nullptr;
  for (const TButtonSpec& B : Buttons) {
    auto* Button = new TBoxButton(X, Y, ButtonWidth, ButtonHeight);
    if (!First) First = Button;
    Button->copy_label(FltkLabel(*B.Caption, true).c_str());
    Button->color(Face);
    Button->labelfont(Font);
    Button->labelsize(Size);
    Button->callback(TBoxWindow::Pressed, reinterpret_cast<void*>(std::intptr_t{B.Answer}));
    X += ButtonWidth + ButtonGap;
  }
  Box.end();
  Box.set_modal();
  const TRect Over = Anchor();
  Box.PlaceAt(Over.Left + (Over.Width() - W) / 2, Over.Top + (Over.Height() - H) / 2);
  ShowAsDialog(Box);
  First->take_focus();
  while (Box.shown() && !Box.Answered && !(FSession && FSession->Quitting())) Fl::wait();
  Box.hide();
  return Box.Answered ? Box.Answer : Cancel;
}
