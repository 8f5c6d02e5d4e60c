#include "platform/fltk/FltkFormWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "forms/TForm.h"
#include "platform/fltk/FltkEventLoop.h"
#include "platform/fltk/FltkKeyMap.h"
#include "platform/os/SteadySeconds.h"
#include "platform/x11/X11ServerGrab.h"
#include "platform/x11/X11Window.h"

namespace {

// A part of the form's bitmap on its way to the screen, each pixel a
// Scale x Scale block.
struct TBlit {
  const TBitmap* Bitmap;
  TRect Area;
  int Scale;
};

// Converts one row of the part to the RGB bytes FLTK draws; X and Y count
// window pixels from the part's top-left corner.
void ConvertLine(void* Data, int X, int Y, int W, uchar* Out) {
  const TBlit& B = *static_cast<const TBlit*>(Data);
  const TColor* In = B.Bitmap->ScanLine(B.Area.Top + Y / B.Scale) + B.Area.Left;
  for (int I = 0; I < W; ++I) {
    const TColor C = In[(X + I) / B.Scale];
    Out[3 * I] = static_cast<uchar>(GetRValue(C));
    Out[3 * I + 1] = static_cast<uchar>(GetGValue(C));
    Out[3 * I + 2] = static_cast<uchar>(GetBValue(C));
  }
}

}  // namespace

FltkFormWindow::FltkFormWindow(TForm& Form, IUiSession& Session, IUiThread& UiThread)
    : Fl_Window(Form.Left(), Form.Top(), Form.Width() * Form.Scale(), Form.Height() * Form.Scale()),
      FForm(Form),
      FSession(Session),
      FUiThread(UiThread),
      FScale(Form.Scale()),
      FBuffer(Form),
      FBlitter(fl_display, fl_visual),
      FHints(fl_display, Form),
      FStayOnTop(fl_display, FltkEventLoop::Instance(), [this] { return KeptAbove(); }),
      FEmbedding(fl_display, FltkEventLoop::Instance(),
                 {[this](Window Socket) { FForm.HandleDocked(Socket); },
                  [this] { FSession.Guarded([this] { FForm.HandleUndocked(); }); },
                  [this] { FSession.Guarded([this] { FForm.HandleTrayAppeared(); }); }}),
      FDrag(*this, Form, FPlacement, Session, [this](int X, int Y) { Place(X, Y); }),
      FPointer(*this, Form, Session),
      FPeers(*this, Form) {
  end();
  copy_label(Form.Caption().c_str());
  border(Form.Decorated() ? 1 : 0);
  callback(CloseCallback, this);
  // One system handler serves every form window.
  static const bool Watching = [] {
    Fl::add_system_handler(SystemEvent, nullptr);
    return true;
  }();
  (void)Watching;
}

FltkFormWindow::~FltkFormWindow() {
  hide();
  FPeers.Clear();
  if (!fl_display) FBlitter.Forget();
}

TWindowHandle FltkFormWindow::Handle() const {
  auto* Self = const_cast<FltkFormWindow*>(this);
  return Self->shown() ? fl_xid(Self) : 0;
}

void FltkFormWindow::UpdateBounds() {
  FApplying = true;
  resize(FForm.Left(), FForm.Top(), FForm.Width() * FScale, FForm.Height() * FScale);
  FApplying = false;
  FPlacement.Asked({FForm.Left(), FForm.Top()});
}

void FltkFormWindow::UpdateScale() {
  FScale = FForm.Scale();
  // The same window size at another scale still needs every pixel anew.
  FBuffer.Resize(FormUnits(w()), FormUnits(h()));
  UpdateBounds();
  // The peers take their places and fonts at the new scale.
  FForm.ControlChanged(FForm);
  Invalidate(TRect{0, 0, FormUnits(w()), FormUnits(h())});
  redraw();
}

void FltkFormWindow::Place(int X, int Y) {
  FApplying = true;
  position(X, Y);
  FApplying = false;
}

void FltkFormWindow::resize(int X, int Y, int W, int H) {
  // Called from FLTK's event handling, which no error may cross.
  FSession.Guarded([&] { Follow(X, Y, W, H); });
}

void FltkFormWindow::Follow(int X, int Y, int W, int H) {
  // FLTK answers a configure event with the size and place it then asks the
  // server for. When the window is gone by then (destroyed with the panel it
  // sat in), the answer is an error and FLTK passes on whatever its
  // variables held: once a size of over a billion pixels, which ended the
  // clock. Such a window has nothing to follow.
  if (fl_xevent && fl_xevent->type == ConfigureNotify && shown() &&
      fl_xevent->xconfigure.window == fl_xid(this) && !X11Window(fl_display, fl_xid(this)).Exists())
    return;
  const bool SizeChanged = W != w() || H != h();
  Fl_Window::resize(X, Y, W, H);
  if (SizeChanged) {
    FBuffer.Resize(FormUnits(W), FormUnits(H));
    Invalidate(TRect{0, 0, FormUnits(W), FormUnits(H)});
  }
  if (FApplying) return;
  // Reparenting and mapping only echo the place while the manager takes the
  // window on; its own placement comes as a configure event.
  const bool Configured = fl_xevent && fl_xevent->type == ConfigureNotify;
  const double Now = SteadySeconds();
  if (!Configured && FPlacement.Pending(Now)) return;
  if (Configured) FDrag.Configured(X, Y);
  if (Configured && FPlacement.Reported({X, Y}, Now)) {
    Place(FPlacement.Wanted().X, FPlacement.Wanted().Y);
    return;
  }
  // A move made by the user, not by the form.
  if (X != FForm.Left() || Y != FForm.Top()) FForm.HandleMoved(X, Y);
}

void FltkFormWindow::UpdateVisible() {
  if (!FForm.Visible()) {
    // Our own hiding destroys the window: no sign of a lost parent.
    FEmbedding.Hidden();
    hide();
    return;
  }
  Place(FForm.Left(), FForm.Top());
  // Other windows take no input while a modal form is up.
  if (FForm.Modal())
    set_modal();
  else
    set_non_modal();
  // FLTK writes hints of its own when it maps the window. Managers such as
  // mutter and xfwm4 then show a close button; openbox keeps it on purpose,
  // and the form ignores what it sends.
  const auto WriteHints = [this] {
    if (!FForm.CloseCommandEnabled() || FHints.DialogFrame()) SetDecorations(FForm.Decorated());
    if (FForm.Modal()) BelongToMainForm();
  };
  if (!shown()) {
    FPointer.Reset();
    // A window manager reads the hints and states of a new window when it
    // takes the window on, and owns the states from then on. FLTK creates
    // and maps the window in one go, so the grab holds the manager back
    // until ours are written.
    fl_open_display();
    const X11ServerGrab Grab(fl_display);
    show();
    WriteHints();
    FHints.WriteStates(fl_xid(this), !override());
    FStayOnTop.Mapped();
    if (override())
      FPlacement = TPlacementWatch{};
    else
      FPlacement.Mapped({FForm.Left(), FForm.Top()});
  } else {
    show();
    WriteHints();
    SendWindowStates();
  }
  FEmbedding.Shown(fl_xid(this));
  ApplyCursor();
  Invalidate(TRect{0, 0, FormUnits(w()), FormUnits(h())});
  // FLTK asks the manager to activate a window it gives the focus to. A
  // window that is not modal (the clock) leaves the focus where the user
  // works until the user gives it one.
  if (FForm.Modal()) FocusChanged();
}

void FltkFormWindow::SetParentWindow(TWindowHandle Parent) {
  // A window that goes into another program's, or comes back, is made anew:
  // inside, no window manager may take it over (override-redirect).
  hide();
  if (Parent)
    set_override();
  else
    clear_flag(OVERRIDE);
  FEmbedding.SetParent(Parent);
  if (FForm.Visible()) UpdateVisible();
}

bool FltkFormWindow::DockInTray(int Width, int Height) {
  hide();
  set_override();
  const bool Found = FEmbedding.Dock(Width, Height);
  if (!Found) clear_flag(OVERRIDE);
  if (FForm.Visible()) UpdateVisible();
  return Found;
}

void FltkFormWindow::UpdateStyle() {
  SetDecorations(FForm.Decorated());
  SendWindowStates();
  FStayOnTop.Check();
}

void FltkFormWindow::UpdateCaption() {
  copy_label(FForm.Caption().c_str());
}

Window FltkFormWindow::KeptAbove() {
  if (!shown() || override() || FForm.FormStyle() != fsStayOnTop) return 0;
  return fl_xid(this);
}

void FltkFormWindow::SendWindowStates() {
  // The manager owns the states of a window it manages: only ask it.
  if (!shown()) return;
  FHints.SendStates(fl_xid(this));
}

int FltkFormWindow::SystemEvent(void* Event, void*) {
  const XEvent& E = *static_cast<const XEvent*>(Event);
  if (E.type == VisibilityNotify)
    if (auto* Self = dynamic_cast<FltkFormWindow*>(fl_find(E.xvisibility.window)))
      Self->FStayOnTop.Obscured(E.xvisibility.state != VisibilityUnobscured);
  if (E.type == MapNotify)
    if (auto* Self = dynamic_cast<FltkFormWindow*>(fl_find(E.xmap.window))) {
      Self->FPlacement.Appeared(SteadySeconds());
      if (!Self->override()) Self->FHints.Appeared(E.xmap.window);
    }
  return 0;
}

void FltkFormWindow::SetDecorations(bool On) {
  if (!shown()) {
    border(On ? 1 : 0);
    return;
  }
  FHints.SetDecorations(fl_xid(this), On);
}

void FltkFormWindow::BelongToMainForm() {
  // The manager keeps a modal form above the window it belongs to and out of
  // the task list; FLTK would pick whichever window was shown last.
  const TForm* Main = FSession.MainForm();
  if (!Main || Main == &FForm || !Main->Handle() || !shown()) return;
  FHints.BelongTo(fl_xid(this), static_cast<Window>(Main->Handle()));
}

void FltkFormWindow::Invalidate(const TRect& R) {
  if (FBuffer.Mark(R, FormUnits(w()), FormUnits(h()))) damage(FL_DAMAGE_USER1);
}

void FltkFormWindow::InvalidateWindowArea(int X, int Y, int W, int H) {
  Invalidate(TRect{X / FScale, Y / FScale, FormUnits(X + W), FormUnits(Y + H)});
}

void FltkFormWindow::Flush() {
  // Draws now, as an update must, and leaves the sending to the event loop,
  // which writes what was drawn and reads the connection for events once
  // before it sleeps. Fl::flush would do both here as well, so each update
  // (one a second for the hands) cost the connection twice. Where the
  // buffer goes to the window directly, even the request waits for the
  // loop's flush, so that what the rest of a tick marks (the date after the
  // hands) goes with it in one.
  if (!shown() || !visible_r() || !damage()) return;
  const int W = FormUnits(w()), H = FormUnits(h());
  if (damage() == FL_DAMAGE_USER1 && children() == 0 && FBuffer.Fits(W, H) && FBlitter.Usable()) {
    FBuffer.Draw(W, H);
    return;
  }
  flush();
  clear_damage();
}

void FltkFormWindow::flush() {
  Drawing([this] { FlushChanges(); });
}

void FltkFormWindow::FlushChanges() {
  // Where only the form asked for drawing and no peer lies above the
  // buffer, the changed pixels go to the window directly: FLTK's drawing
  // set-up resets its graphics context's clip on every flush, a request and
  // a handful of code pages that a clock's tick would pay each second.
  const int W = FormUnits(w()), H = FormUnits(h());
  if (damage() != FL_DAMAGE_USER1 || children() != 0 || !FBuffer.Fits(W, H) || !FBlitter.Usable()) {
    Fl_Window::flush();
    return;
  }
  const TRect Area = FBuffer.Render(W, H, true);
  if (Area.IsEmpty()) return;
  FBlitter.SendToWindow(FBuffer.Pixels(), Area, FScale, fl_xid(this));
}

void FltkFormWindow::draw() {
  Drawing([this] { DrawAll(); });
}

void FltkFormWindow::Drawing(const std::function<void()>& Work) {
  // FLTK draws outside any event handler: an error is reported once the
  // drawing is over.
  try {
    Work();
  } catch (const std::exception& E) {
    FUiThread.Post([What = std::string(E.what())] { throw std::runtime_error(What); });
  }
}

void FltkFormWindow::DrawAll() {
  FillBeyondBuffer();
  const TRect Area = FBuffer.Render(FormUnits(w()), FormUnits(h()),
                                    !(damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD)));
  if (!Area.IsEmpty()) PutArea(Area);
  const TRect Drawn{Area.Left * FScale, Area.Top * FScale, Area.Right * FScale,
                    Area.Bottom * FScale};
  // The peers lie above the bitmap: those it painted over are drawn again,
  // the others only where they changed.
  for (int I = 0; I < children(); ++I) {
    Fl_Widget& C = *child(I);
    const TRect Box = TRect::Bounds(C.x(), C.y(), C.w(), C.h());
    if (!Box.Intersect(Drawn).IsEmpty())
      draw_child(C);
    else
      update_child(C);
  }
}

void FltkFormWindow::FillBeyondBuffer() {
  // Only what the buffer does not hold of a window larger than it: the
  // form's colour, as the buffer shows it beyond the form.
  const TRect Held = TWindowBuffer::Held(FormUnits(w()), FormUnits(h()));
  const int HeldW = Held.Right * FScale, HeldH = Held.Bottom * FScale;
  if (HeldW >= w() && HeldH >= h()) return;
  const TColor C = ColorToRGB(FForm.Color());
  fl_color(static_cast<uchar>(GetRValue(C)), static_cast<uchar>(GetGValue(C)),
           static_cast<uchar>(GetBValue(C)));
  if (HeldW < w()) fl_rectf(HeldW, 0, w() - HeldW, h());
  if (HeldH < h()) fl_rectf(0, HeldH, std::min(HeldW, w()), h() - HeldH);
}

// On the usual true-colour visual the blitter sends the part as it is;
// FLTK's general path serves the other visuals.
void FltkFormWindow::PutArea(const TRect& Area) {
  if (!FBlitter.Usable()) {
    TBlit Part{&FBuffer.Pixels(), Area, FScale};
    fl_draw_image(ConvertLine, &Part, Area.Left * FScale, Area.Top * FScale, Area.Width() * FScale,
                  Area.Height() * FScale, 3);
    return;
  }
  FBlitter.Send(FBuffer.Pixels(), Area, FScale, fl_window, fl_gc);
}

void FltkFormWindow::BringToTop() {
  if (!shown()) return;
  X11Window(fl_display, fl_xid(this)).Raise();
}

TPoint FltkFormWindow::ScreenOrigin() const {
  auto* Self = const_cast<FltkFormWindow*>(this);
  if (!Self->shown()) return {x(), y()};
  // Asked of the server: inside a panel, x() and y() count from the panel.
  return X11Window(fl_display, fl_xid(Self)).ScreenOrigin();
}

void FltkFormWindow::RunModal() {
  // Fl::wait also runs the awake callbacks, so the worker's hand-offs (the
  // clock's ticks) go on while the form is up.
  while (FForm.Visible() && FForm.ModalResult() == mrNone && !FSession.Quitting()) Fl::wait();
}

void FltkFormWindow::FocusChanged() {
  if (!shown()) return;
  FPeers.Focus();
}

void FltkFormWindow::CloseCallback(Fl_Widget*, void* Data) {
  // Escape is an ordinary key here; only the window manager's close request
  // closes the window.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* Self = static_cast<FltkFormWindow*>(Data);
  Self->FSession.Guarded([Self] { Self->FForm.HandleCloseRequest(); });
}

int FltkFormWindow::handle(int Event) {
  switch (Event) {
    case FL_PUSH:
      // The secondary button always reaches the form, for the controls'
      // menus; other presses go to a peer under the pointer first.
      if (Fl::event_button() != FL_RIGHT_MOUSE && Fl_Window::handle(Event)) return 1;
      return DispatchMouse(Event);
    case FL_RELEASE:
    case FL_DRAG:
      return DispatchMouse(Event);
    case FL_KEYDOWN:
    case FL_SHORTCUT:
      // A peer with the focus has shown the key to the form already.
      if (Fl::focus() && Fl::focus() != this && Fl::focus()->window() == this) return 1;
      // Every key is the form's; none falls through to FLTK's own shortcuts.
      PreviewKey();
      return 1;
    case FL_FOCUS:
      // The window takes the focus for the form's active control.
      if (FltkPeer* Peer = FPeers.Active()) Peer->Widget().take_focus();
      return 1;
    case FL_UNFOCUS:
      return 1;
    case FL_ENTER:
    case FL_MOVE:
      Fl_Window::handle(Event);
      FPointer.Moved(Fl::event_x() / FScale, Fl::event_y() / FScale);
      return 1;
    case FL_LEAVE:
      Fl_Window::handle(Event);
      FPointer.Moved(-1, -1);
      return 1;
    default:
      return Fl_Window::handle(Event);
  }
}

int FltkFormWindow::DispatchMouse(int Event) {
  if (Event == FL_DRAG) {
    FDrag.Dragged(Fl::event_x_root(), Fl::event_y_root());
    return 1;
  }
  // The form counts its own pixels; the screen's stay as they are.
  const int X = Fl::event_x() / FScale, Y = Fl::event_y() / FScale;
  const int B = Fl::event_button();
  const TMouseButton Button = B == FL_RIGHT_MOUSE    ? mbRight
                              : B == FL_MIDDLE_MOUSE ? mbMiddle
                                                     : mbLeft;
  TShiftState Shift = FltkKeyMap::Shift();
  if (Event == FL_RELEASE) {
    FDrag.Released();
    FSession.Guarded([&] { FForm.HandleMouseUp(Button, Shift, X, Y); });
    return 1;
  }
  if (Fl::event_clicks() > 0) Shift |= ssDouble;
  // A click is not a drag: the move starts once the pointer has gone a few
  // pixels with the button held.
  if (Button == mbLeft && FForm.HitTest(X, Y) == THitTest::Caption) {
    FDrag.Pressed(Fl::event_x_root(), Fl::event_y_root());
    return 1;
  }
  FDrag.Reset();
  FSession.Guarded(
      [&] { FForm.HandleMouseDown(Button, Shift, X, Y, Fl::event_x_root(), Fl::event_y_root()); });
  return 1;
}

bool FltkFormWindow::PreviewKey() {
  const Word Key = FltkKeyMap::VirtualKey(Fl::event_key());
  const TShiftState Shift = FltkKeyMap::Shift();
  bool Used = false;
  FSession.Guarded([&] { Used = FForm.HandleKeyDown(Key, Shift); });
  return Used;
}
