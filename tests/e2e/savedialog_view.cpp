// Shows the save dialog as the clock does, in the language of the catalogs
// in the folder given first, at the scale given second, proposing the name
// given third; one line on standard output gives the result.
//
// With "check" as fourth argument it closes the dialog itself once it shows,
// after measuring where each label's text lands: every widget's label is
// drawn off screen with the whole dialog, once with its text and once
// without, and the pixels that differ are the text's ink. A text inside its
// widget must end a pixel short of the widget's frame and of any other mark
// the widget draws (an arrow, a check box); a text left of its widget must
// start inside the widget's group and end before the widget. One line per
// label: "fits <text>" or "cut <text> ..." with the ink's and the room's
// boxes; the exit status is 1 when any text is cut.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/ZorbulaIdentity.h"
#include "platform/fltk/FltkSaveDialogService.h"
#include "platform/fltk/FltkUiScale.h"
#include "platform/os/TextCatalog.h"

namespace {

struct TBox {
  int X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;  // inclusive; empty while X1 < X0
  bool Empty() const { return X1 < X0; }
  void Add(int X, int Y) {
    if (Empty()) {
      X0 = X1 = X;
      Y0 = Y1 = Y;
      return;
    }
    X0 = std::min(X0, X);
    X1 = std::max(X1, X);
    Y0 = std::min(Y0, Y);
    Y1 = std::max(Y1, Y);
  }
  std::string Text() const {
    return std::to_string(X0) + "," + std::to_string(Y0) + "-" + std::to_string(X1) + "," +
           std::to_string(Y1);
  }
};

// The whole window as its own drawing makes it, RGB rows.
std::vector<unsigned char> Render(Fl_Window& Win) {
  Win.make_current();
  const int W = Win.w(), H = Win.h();
  Fl_Offscreen Off = fl_create_offscreen(W, H);
  fl_begin_offscreen(Off);
  Win.damage(FL_DAMAGE_ALL);
  static_cast<Fl_Widget&>(Win).draw();
  std::unique_ptr<unsigned char[]> Pixels(fl_read_image(nullptr, 0, 0, W, H));
  fl_end_offscreen();
  fl_delete_offscreen(Off);
  return std::vector<unsigned char>(Pixels.get(), Pixels.get() + 3 * W * H);
}

// The pixels inside Within where two renderings differ.
TBox Differing(const std::vector<unsigned char>& A, const std::vector<unsigned char>& B, int W,
               const TBox& Within) {
  TBox Found;
  for (int Y = Within.Y0; Y <= Within.Y1; ++Y)
    for (int X = Within.X0; X <= Within.X1; ++X) {
      const size_t At = 3 * (static_cast<size_t>(Y) * W + X);
      if (std::memcmp(&A[At], &B[At], 3) != 0) Found.Add(X, Y);
    }
  return Found;
}

// Whether any pixel inside Box differs between the two renderings.
bool AnyDiffers(const std::vector<unsigned char>& A, const std::vector<unsigned char>& B, int W,
                const TBox& Box) {
  return !Differing(A, B, W, Box).Empty();
}

void Collect(Fl_Group& Group, std::vector<Fl_Widget*>& Into) {
  for (int I = 0; I < Group.children(); ++I) {
    Fl_Widget* C = Group.child(I);
    if (!C->visible()) continue;
    if (C->label() && *C->label() && !C->as_window()) Into.push_back(C);
    if (Fl_Group* Inner = C->as_group()) Collect(*Inner, Into);
  }
}

// Checks every label of the window; true when all fit.
bool CheckLabels(Fl_Window& Window) {
  const int W = Window.w(), H = Window.h();
  const TBox All{0, 0, W - 1, H - 1};
  std::vector<Fl_Widget*> Labelled;
  Collect(Window, Labelled);
  const std::vector<unsigned char> Shown = Render(Window);
  bool Fit = true;
  for (Fl_Widget* C : Labelled) {
    const char* Label = C->label();
    C->label("");
    const std::vector<unsigned char> Bare = Render(Window);
    C->clear_visible();
    const std::vector<unsigned char> Gone = Render(Window);
    C->set_visible();
    C->label(Label);
    const TBox Ink = Differing(Shown, Bare, W, All);
    if (Ink.Empty()) continue;
    const Fl_Align Align = C->align();
    const bool Inside = (Align & FL_ALIGN_INSIDE) || !(Align & 15);
    TBox Room;
    bool Clear = true;
    if (Inside) {
      const Fl_Boxtype B = C->box();
      Room = {C->x() + Fl::box_dx(B), C->y() + Fl::box_dy(B),
              C->x() + C->w() - Fl::box_dw(B) + Fl::box_dx(B) - 1,
              C->y() + C->h() - Fl::box_dh(B) + Fl::box_dy(B) - 1};
      // The widget's own marks next to the text: what it draws without
      // its label where it would otherwise not be there at all.
      const TBox Near{Ink.X0 - 1, Ink.Y0 - 1, Ink.X1 + 1, Ink.Y1 + 1};
      Clear = !AnyDiffers(Bare, Gone, W, Near);
    } else if (Align & FL_ALIGN_LEFT) {
      const Fl_Group* P = C->parent();
      const int Left = P && P != &Window ? P->x() : 0;
      Room = {Left, 0, C->x() - 1, H - 1};
    } else {
      Room = All;
    }
    const bool Inner = Ink.X0 > Room.X0 && Ink.X1 < Room.X1 && Ink.Y0 >= Room.Y0 &&
                       Ink.Y1 <= Room.Y1 && Ink.X0 > 0 && Ink.X1 < W - 1;
    if (Inner && Clear) {
      std::printf("fits %s\n", Label);
    } else {
      Fit = false;
      std::printf("cut %s ink=%s room=%s%s\n", Label, Ink.Text().c_str(), Room.Text().c_str(),
                  Clear ? "" : " touching the widget's marks");
    }
  }
  std::fflush(stdout);
  return Fit;
}

std::string Title;
bool Checked = false, AllFit = true;

// Waits for the dialog to show, checks it and closes it.
void Poll(void*) {
  for (Fl_Window* W = Fl::first_window(); W; W = Fl::next_window(W))
    if (W->label() && Title == W->label() && W->shown() && W->visible()) {
      AllFit = CheckLabels(*W);
      Checked = true;
      // As the window manager's close: the chooser cancels.
      W->do_callback();
      return;
    }
  Fl::repeat_timeout(0.05, Poll);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (Argc < 4) {
    std::fprintf(stderr, "usage: %s <locale folder> <scale> <file name> [check]\n", Argv[0]);
    return 2;
  }
  TextCatalog::Open(Argv[1]);
  const TPlatformIdentity Identity = ZorbulaIdentity();
  FltkUiScale::Set(std::atoi(Argv[2]));
  const bool Check = Argc > 4 && std::strcmp(Argv[4], "check") == 0;
  Title = Identity.SaveTitle;
  if (Check) Fl::add_timeout(0.05, Poll);
  std::string Name = Argv[3];
  FltkSaveDialogService Dialog(Identity, nullptr);
  const bool Saved = Dialog.Execute(Name);
  std::printf("saved=%d name=%s\n", Saved ? 1 : 0, Name.c_str());
  if (Check && !Checked) std::printf("the dialog never showed\n");
  return Check && !(Checked && AllFit) ? 1 : 0;
}
