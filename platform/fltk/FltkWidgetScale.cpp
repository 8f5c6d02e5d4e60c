#include "platform/fltk/FltkWidgetScale.h"

#include <FL/Fl_Browser_.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Window.H>

namespace {

// Only the widget's own box: a group's resize would move its children,
// which are enlarged by themselves.
void EnlargeOne(Fl_Widget& W, int N) {
  W.Fl_Widget::resize(W.x() * N, W.y() * N, W.w() * N, W.h() * N);
  W.labelsize(W.labelsize() * N);
  if (auto* Input = dynamic_cast<Fl_Input_*>(&W)) Input->textsize(Input->textsize() * N);
  if (auto* Browser = dynamic_cast<Fl_Browser_*>(&W)) Browser->textsize(Browser->textsize() * N);
  if (auto* Menu = dynamic_cast<Fl_Menu_*>(&W)) Menu->textsize(Menu->textsize() * N);
}

void EnlargeChildren(Fl_Group& G, int N) {
  for (int I = 0; I < G.children(); ++I) {
    Fl_Widget& C = *G.child(I);
    EnlargeOne(C, N);
    if (Fl_Group* Inner = C.as_group()) {
      EnlargeChildren(*Inner, N);
      Inner->init_sizes();
    }
  }
}

}  // namespace

void FltkWidgetScale::Enlarge(Fl_Window& Window, int N) {
  if (N <= 1) return;
  // Children of a window count from the window's corner; those of the
  // groups inside it do too, so every place simply grows N times.
  EnlargeChildren(Window, N);
  Window.Fl_Widget::resize(Window.x(), Window.y(), Window.w() * N, Window.h() * N);
  Window.labelsize(Window.labelsize() * N);
  Window.init_sizes();
}
