#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>

#include "forms/Types.h"

class TControl;
class FltkFormWindow;

// The FLTK widget that shows one standard control over its form's bitmap.
// Apply brings the widget in step with the model and raises no model event;
// the widget's callbacks hand the user's changes to the model's User...
// input methods, each exactly once.
class FltkPeer {
 public:
  FltkPeer(TControl& Control, FltkFormWindow& Host);
  virtual ~FltkPeer();
  FltkPeer(const FltkPeer&) = delete;
  FltkPeer& operator=(const FltkPeer&) = delete;

  // The peer for a control of a kind that has one, else null.
  static std::unique_ptr<FltkPeer> Create(TControl& Control, FltkFormWindow& Host);

  TControl& Control() const { return FControl; }
  Fl_Widget& Widget() const { return *FWidget; }
  void Apply();

  // From the widget: a key pressed while it has the focus goes to the form
  // first; true when the form used it.
  bool PreviewKey();
  // From the widget: it took the keyboard focus.
  void GotFocus();
  // The scale of the form window a widget lies in, for the few pixels a
  // widget draws itself.
  static int ScaleOf(const Fl_Widget& W);

 protected:
  // Runs the user's change through the program's error handler: no error
  // crosses FLTK's callbacks.
  void Guarded(const std::function<void()>& Action) const;
  // Takes ownership of the widget and puts it into the host window.
  void Adopt(Fl_Widget* Widget);
  // The widget's own part of Apply; bounds, visibility, colours and fonts
  // are done already.
  virtual void ApplyOwn() = 0;
  // Where the widget goes: the control's bounds by default.
  virtual void Place(int X, int Y, int W, int H);
  FltkFormWindow& FHost;

 private:
  TControl& FControl;
  Fl_Widget* FWidget = nullptr;
};

// A widget that gives its keys to the form before it uses them, and tells
// its peer when it takes the focus.
template <class TWidget>
class TPeerWidget : public TWidget {
 public:
  explicit TPeerWidget(FltkPeer& Peer) : TWidget(0, 0, 1, 1), FPeer(Peer) {}

  int handle(int Event) override {
    if (Event == FL_KEYBOARD && Fl::focus() == this && FPeer.PreviewKey()) return 1;
    const int Used = TWidget::handle(Event);
    if (Event == FL_FOCUS && Used) FPeer.GotFocus();
    return Used;
  }

 protected:
  FltkPeer& FPeer;
};
