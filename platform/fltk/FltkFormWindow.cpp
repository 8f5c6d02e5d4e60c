#include "platform/fltk/FltkFormWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "forms/TApplication.h"
#include "forms/TCanvas.h"
#include "forms/TForm.h"
#include "platform/fltk/FltkEventLoop.h"
#include "platform/fltk/FltkStyle.h"
#include "platform/x11/TIgnoredXErrors.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ClientMessage.h"
#include "platform/x11/X11Property.h"
#include "platform/x11/X11ServerGrab.h"
#include "platform/x11/X11Stacking.h"
#include "platform/x11/X11Window.h"

namespace {

// A window manager that ended leaves its properties on the root window; the
// one running names a window of its own that names itself.
bool EwmhManagerRuns() {
  const Atom CheckName = X11Atoms::Of(fl_display, "_NET_SUPPORTING_WM_CHECK");
  const Window Check =
      X11Property(fl_display, DefaultRootWindow(fl_display), CheckName, XA_WINDOW, 1).OnlyWindow();
  if (!Check) return false;
  TIgnoredXErrors Guard(fl_display);
  return X11Property(fl_display, Check, CheckName, XA_WINDOW, 1).OnlyWindow() == Check;
}

bool ManagerSupports(const char* Name) {
  if (!EwmhManagerRuns()) return false;
  return X11Property(fl_display, DefaultRootWindow(fl_display),
                     X11Atoms::Of(fl_display, "_NET_SUPPORTED"), XA_ATOM, 4096)
      .Holds(X11Atoms::Of(fl_display, Name));
}

// A part of the form's bitmap on its way to the screen.
struct TBlit {
  const TBitmap* Bitmap;
  TRect Area;
};

// Converts one row of the part to the RGB bytes FLTK draws; X and Y count
// from the part's top-left corner.
void ConvertLine(void* Data, int X, int Y, int W, uchar* Out) {
  const TBlit& B = *static_cast<const TBlit*>(Data);
  const TColor* In = B.Bitmap->ScanLine(B.Area.Top + Y) + B.Area.Left + X;
  for (int I = 0; I < W; ++I) {
    Out[3 * I] = static_cast<uchar>(GetRValue(In[I]));
    Out[3 * I + 1] = static_cast<uchar>(GetGValue(In[I]));
    Out[3 * I + 2] = static_cast<uchar>(GetBValue(In[I]));
  }
}

Word VirtualKey(int Key) {
  if (Key >= FL_F + 1 && Key <= FL_F + 24) return static_cast<Word>(VK_F1 + (Key - FL_F - 1));
  switch (Key) {
    case FL_Escape:
      return VK_ESCAPE;
    case FL_Enter:
    case FL_KP_Enter:
      return VK_RETURN;
    case FL_Tab:
    case 0xFE20:  // Shift+Tab arrives as ISO_Left_Tab
      return VK_TAB;
    case FL_Up:
      return VK_UP;
    case FL_Down:
      return VK_DOWN;
    case FL_Left:
      return VK_LEFT;
    case FL_Right:
      return VK_RIGHT;
    case FL_Home:
      return VK_HOME;
    case FL_End:
      return VK_END;
    case FL_Page_Up:
      return VK_PRIOR;
    case FL_Page_Down:
      return VK_NEXT;
    default:
      break;
  }
  if (Key >= 'a' && Key <= 'z') return static_cast<Word>(Key - 'a' + 'A');
  return static_cast<Word>(Key & 0xFFFF);
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TShiftState ShiftState() {
  const int S = Fl::event_state();
  TShiftState R = 0;
  if (S & FL_SHIFT) R |= ssShift;
  if (S & FL_ALT) R |= ssAlt;
  if (S & FL_CTRL) R |= ssCtrl;
  return R;
}

}  // namespace

FltkFormWindow::FltkFormWindow(TForm& Form)
    : Fl_Window(Form.Left(), Form.Top(), Form.Width(), Form.Height()),
      FForm(Form),
      FHints(fl_display, Form),
      FEmbedding(fl_display, FltkEventLoop::Instance(),
                 {[this](Window Socket) { FForm.HandleDocked(Socket); },
                  [this] { Application->Guarded([this] { FForm.HandleUndocked(); }); },
                  [this] { Application->Guarded([this] { FForm.HandleTrayAppeared(); }); }}) {
  end();
  copy_label(Form.Caption().c_str());
  border(Form.Decorated() ? 1 : 0);
  FBuffer.SetSize(Form.Width(), Form.Height());
  callback(CloseCallback, this);
  // One system handler serves every form window.
  static const bool Watching = [] {
    Fl::add_system_handler(SystemEvent, nullptr);
    return true;
  }();
  (void)Watching;
}

FltkFormWindow::~FltkFormWindow() {
  Fl::remove_timeout(StackingCheckDue, this);
  Fl::remove_timeout(MoveCheckDue, this);
  hide();
  FPeers.clear();
  if (FOwnGc && fl_display) XFreeGC(fl_display, FOwnGc);
}

TWindowHandle FltkFormWindow::Handle() const {
  auto* Self = const_cast<FltkFormWindow*>(this);
  return Self->shown() ? fl_xid(Self) : 0;
}

void FltkFormWindow::UpdateBounds() {
  FApplying = true;
  resize(FForm.Left(), FForm.Top(), FForm.Width(), FForm.Height());
  FApplying = false;
  FPlacement.Asked({FForm.Left(), FForm.Top()});
}

void FltkFormWindow::resize(int X, int Y, int W, int H) {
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
    FBuffer.SetSize(W, H);
    Invalidate(TRect{0, 0, W, H});
  }
  if (FApplying) return;
  // Reparenting and mapping only echo the place while the manager takes the
  // window on; its own placement comes as a configure event.
  const bool Configured = fl_xevent && fl_xevent->type == ConfigureNotify;
  const double Now = SteadySeconds();
  if (!Configured && FPlacement.Pending(Now)) return;
  if (Configured) FMoveWatch.Moved(Now);
  if (Configured && FPlacement.Reported({X, Y}, Now)) {
    FApplying = true;
    position(FPlacement.Wanted().X, FPlacement.Wanted().Y);
    FApplying = false;
    return;
  }
  // A move made by the user, not by the form.
  if (X != FForm.Left() || Y != FForm.Top()) FForm.HandleMoved(X, Y);
}

void FltkFormWindow::UpdateVisible() {
  if (FForm.Visible()) {
    FApplying = true;
    position(FForm.Left(), FForm.Top());
    FApplying = false;
    // Other windows take no input while a modal form is up.
    if (FForm.Modal())
      set_modal();
    else
      set_non_modal();
    // FLTK writes hints of its own when it maps the window. Managers such as
    // mutter and xfwm4 then show a close button; openbox keeps it on
    // purpose, and the form ignores what it sends.
    const auto WriteHints = [this] {
      if (!FForm.CloseCommandEnabled() || FHints.DialogFrame()) SetDecorations(FForm.Decorated());
      if (FForm.Modal()) BelongToMainForm();
    };
    if (!shown()) {
      // A window made anew starts with the default cursor and no pointer.
      FCursor = FL_CURSOR_DEFAULT;
      FPointerX = FPointerY = -1;
      // A window manager reads the hints and states of a new window when it
      // takes the window on, and owns the states from then on. FLTK creates
      // and maps the window in one go, so the grab holds the manager back
      // until ours are written.
      fl_open_display();
      const X11ServerGrab Grab(fl_display);
      show();
      WriteHints();
      FHints.WriteStates(fl_xid(this));
      FObscured = false;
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
    Invalidate(TRect{0, 0, w(), h()});
    // FLTK asks the manager to activate a window it gives the focus to. A
    // window that is not modal (the clock) leaves the focus where the user
    // works until the user gives it one.
    if (FForm.Modal()) FocusChanged();
  } else {
    // Our own hiding destroys the window: no sign of a lost parent.
    FEmbedding.Hidden();
    hide();
  }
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
  KeepOnTop();
}

void FltkFormWindow::UpdateCaption() {
  copy_label(FForm.Caption().c_str());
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
      Self->Obscured(E.xvisibility.state != VisibilityUnobscured);
  if (E.type == MapNotify)
    if (auto* Self = dynamic_cast<FltkFormWindow*>(fl_find(E.xmap.window)))
      Self->FPlacement.Appeared(SteadySeconds());
  return 0;
}

void FltkFormWindow::Obscured(bool Covered) {
  FObscured = Covered;
  KeepOnTop();
}

void FltkFormWindow::KeepOnTop() {
  if (!FObscured || !shown() || override() || FForm.FormStyle() != fsStayOnTop) return;
  const double Now = SteadySeconds();
  const double Wait = FRaiseThrottle.Delay(Now);
  if (Wait > 0) {
    ScheduleStackingCheck(Wait);
    return;
  }
  // Visibility counts the screen's edges too: only windows matter here.
  const TCover Cover = CoverOf(fl_display, fl_xid(this));
  if (Cover == TCover::Ordinary) {
    X11Window(fl_display, fl_xid(this)).Raise();
    FRaiseThrottle.Raised(Now);
  }
  // A window may come over the clock while another one covers it already,
  // and no new visibility change tells of it: look again while any does.
  if (Cover != TCover::Nothing) ScheduleStackingCheck(1.0);
}

void FltkFormWindow::ScheduleStackingCheck(double Delay) {
  if (FCheckScheduled) return;
  FCheckScheduled = true;
  Fl::add_timeout(Delay, StackingCheckDue, this);
}

void FltkFormWindow::StackingCheckDue(void* Data) {
  auto* Self = static_cast<FltkFormWindow*>(Data);
  Self->FCheckScheduled = false;
  Self->KeepOnTop();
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
  const TForm* Main = Application->MainForm();
  if (!Main || Main == &FForm || !Main->Handle() || !shown()) return;
  FHints.BelongTo(fl_xid(this), static_cast<Window>(Main->Handle()));
}

void FltkFormWindow::Invalidate(const TRect& R) {
  FDirty = FDirty.Union(R.Intersect(TRect{0, 0, w(), h()}));
  if (!FDirty.IsEmpty()) damage(FL_DAMAGE_USER1);
}

void FltkFormWindow::Flush() {
  // Draws now, as an update must, and leaves the sending to the event loop,
  // which writes what was drawn and reads the connection for events once
  // before it sleeps. Fl::flush would do both here as well, so each update
  // (one a second for the hands) cost the connection twice.
  if (shown() && visible_r() && damage()) {
    flush();
    clear_damage();
  }
}

void FltkFormWindow::flush() {
  // Where only the form asked for drawing and no peer lies above the
  // buffer, the changed pixels go to the window directly: FLTK's drawing
  // set-up resets its graphics context's clip on every flush, a request and
  // a handful of code pages that a clock's tick would pay each second.
  if (damage() != FL_DAMAGE_USER1 || children() != 0 || FBuffer.Width() != w() ||
      FBuffer.Height() != h() || !DirectPut()) {
    Fl_Window::flush();
    return;
  }
  const TRect Area = RenderArea(true);
  if (Area.IsEmpty()) return;
  if (!FOwnGc) FOwnGc = XCreateGC(fl_display, fl_xid(this), 0, nullptr);
  SendPixels(Area, fl_xid(this), FOwnGc);
}

TRect FltkFormWindow::RenderArea(bool Shown) {
  // Only the parts the form marked need drawing, unless X lost the contents.
  // Where the window still shows the buffer as last drawn, only the pixels
  // that change need sending: a tick of the analog face moves a hand, not
  // the whole face.
  const TRect Whole{0, 0, w(), h()};
  TRect Area = Shown ? FDirty : Whole;
  FDirty = TRect{};
  if (FBuffer.Width() != w() || FBuffer.Height() != h()) {
    FBuffer.SetSize(w(), h());
    Area = Whole;
    Shown = false;
  }
  Area = Area.Intersect(Whole);
  if (!Area.IsEmpty()) {
    if (Shown) FBuffer.SaveArea(Area, FShownPixels);
    FForm.Render(FBuffer, Area);
    if (w() > FForm.Width() || h() > FForm.Height()) FillBeyondForm(Area);
    FForm.ClearDirty();
    if (Shown) Area = FBuffer.ChangedWithin(Area, FShownPixels);
  }
  return Area;
}

void FltkFormWindow::FillBeyondForm(const TRect& Area) {
  const TRect Form{0, 0, FForm.Width(), FForm.Height()};
  const TRect Beyond[] = {{Form.Right, 0, w(), h()}, {0, Form.Bottom, Form.Right, h()}};
  TCanvas& Canvas = FBuffer.Canvas();
  Canvas.Brush.Color = FForm.Color();
  for (const TRect& Part : Beyond)
    if (const TRect Fill = Part.Intersect(Area); !Fill.IsEmpty()) Canvas.FillRect(Fill);
}

void FltkFormWindow::draw() {
  const TRect Area = RenderArea(!(damage() & ~(FL_DAMAGE_USER1 | FL_DAMAGE_CHILD)));
  if (!Area.IsEmpty()) PutArea(Area);
  // The peers lie above the bitmap: those it painted over are drawn again,
  // the others only where they changed.
  for (int I = 0; I < children(); ++I) {
    Fl_Widget& C = *child(I);
    const TRect Box = TRect::Bounds(C.x(), C.y(), C.w(), C.h());
    if (!Box.Intersect(Area).IsEmpty())
      draw_child(C);
    else
      update_child(C);
  }
}

bool FltkFormWindow::DirectPut() {
  if (FDirectPut >= 0) return FDirectPut;
  FDirectPut = 0;
  const Visual* V = fl_visual->visual;
  if (fl_visual->depth != 24 || V->c_class != TrueColor || V->red_mask != 0xff0000 ||
      V->green_mask != 0xff00 || V->blue_mask != 0xff)
    return false;
  int Count = 0, Bpp = 0;
  XPixmapFormatValues* Formats = XListPixmapFormats(fl_display, &Count);
  for (int I = 0; I < Count; ++I)
    if (Formats[I].depth == 24) Bpp = Formats[I].bits_per_pixel;
  if (Formats) XFree(Formats);
  if (Bpp != 32) return false;
  auto Image = std::make_unique<XImage>();
  Image->width = 1;
  Image->height = 1;
  Image->format = ZPixmap;
  const std::uint32_t One = 1;
  Image->byte_order = *reinterpret_cast<const unsigned char*>(&One) ? LSBFirst : MSBFirst;
  Image->bitmap_unit = 32;
  Image->bitmap_bit_order = Image->byte_order;
  Image->bitmap_pad = 32;
  Image->depth = 24;
  Image->bytes_per_line = 4;
  Image->bits_per_pixel = 32;
  Image->red_mask = V->red_mask;
  Image->green_mask = V->green_mask;
  Image->blue_mask = V->blue_mask;
  if (!XInitImage(Image.get())) return false;
  FImage = std::move(Image);
  FDirectPut = 1;
  return true;
}

// On the usual true-colour visual with 32-bit pixels the part goes out as it
// is, converted in a buffer kept from one call to the next; FLTK's general
// path, for the other visuals, sets up and frees its own for every call,
// which a clock drawing one digit a second would pay for each time.
void FltkFormWindow::PutArea(const TRect& Area) {
  if (!DirectPut()) {
    TBlit Part{&FBuffer, Area};
    fl_draw_image(ConvertLine, &Part, Area.Left, Area.Top, Area.Width(), Area.Height(), 3);
    return;
  }
  SendPixels(Area, fl_window, fl_gc);
}

void FltkFormWindow::SendPixels(const TRect& Area, unsigned long Drawable, GC Gc) {
  const int W = Area.Width(), H = Area.Height();
  // Grown, never shrunk: a vector grown back would be zeroed each time.
  if (FPutPixels.size() < static_cast<size_t>(W) * H) FPutPixels.resize(static_cast<size_t>(W) * H);
  std::uint32_t* Out = FPutPixels.data();
  for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
    const TColor* In = FBuffer.ScanLine(Y) + Area.Left;
    for (int X = 0; X < W; ++X)
      *Out++ = (std::uint32_t{GetRValue(In[X])} << 16) | (std::uint32_t{GetGValue(In[X])} << 8) |
               GetBValue(In[X]);
  }
  // Set up once; only the size and the pixels change.
  FImage->width = W;
  FImage->height = H;
  FImage->bytes_per_line = 4 * W;
  FImage->data = reinterpret_cast<char*>(FPutPixels.data());
  XPutImage(fl_display, Drawable, Gc, FImage.get(), 0, 0, Area.Left, Area.Top, W, H);
  FImage->data = nullptr;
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
  while (FForm.Visible() && FForm.ModalResult() == mrNone && !Application->Quitting()) Fl::wait();
}

void FltkFormWindow::ControlChanged(TControl& Control) {
  auto It = FPeers.find(&Control);
  if (It == FPeers.end()) {
    std::unique_ptr<FltkPeer> Peer = FltkPeer::Create(Control, *this);
    if (!Peer) return;
    It = FPeers.emplace(&Control, std::move(Peer)).first;
  }
  It->second->Apply();
}

void FltkFormWindow::ControlRemoved(TControl& Control) {
  FPeers.erase(&Control);
}

FltkPeer* FltkFormWindow::ActivePeer() const {
  auto It = FPeers.find(FForm.ActiveControl());
  return It == FPeers.end() ? nullptr : It->second.get();
}

void FltkFormWindow::FocusChanged() {
  if (!shown()) return;
  if (FltkPeer* Peer = ActivePeer())
    Peer->Widget().take_focus();
  else
    Fl::focus(this);
}

void FltkFormWindow::CloseCallback(Fl_Widget*, void* Data) {
  // Escape is an ordinary key here; only the window manager's close request
  // closes the window.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  auto* Self = static_cast<FltkFormWindow*>(Data);
  Application->Guarded([Self] { Self->FForm.HandleCloseRequest(); });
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
      return DispatchKey();
    case FL_FOCUS:
      // The window takes the focus for the form's active control.
      if (FltkPeer* Peer = ActivePeer()) Peer->Widget().take_focus();
      return 1;
    case FL_UNFOCUS:
      return 1;
    case FL_ENTER:
    case FL_MOVE:
      Fl_Window::handle(Event);
      PointerMoved(Fl::event_x(), Fl::event_y());
      return 1;
    case FL_LEAVE:
      Fl_Window::handle(Event);
      PointerMoved(-1, -1);
      return 1;
    default:
      return Fl_Window::handle(Event);
  }
}

int FltkFormWindow::DispatchMouse(int Event) {
  const int X = Fl::event_x(), Y = Fl::event_y();
  if (Event == FL_DRAG) {
    if (FMovePending && (std::abs(Fl::event_x_root() - FPressX) >= DragThreshold ||
                         std::abs(Fl::event_y_root() - FPressY) >= DragThreshold)) {
      FMovePending = false;
      StartMove();
    }
    if (FManualMove) {
      FApplying = true;
      position(Fl::event_x_root() - FMoveDX, Fl::event_y_root() - FMoveDY);
      FApplying = false;
      FForm.HandleMoved(x(), y());
    }
    return 1;
  }
  const int B = Fl::event_button();
  const TMouseButton Button = B == FL_RIGHT_MOUSE    ? mbRight
                              : B == FL_MIDDLE_MOUSE ? mbMiddle
                                                     : mbLeft;
  TShiftState Shift = ShiftState();
  if (Event == FL_RELEASE) {
    // The release beat the window manager to its grab: the move it is about
    // to begin has no button behind it and would glue the window to the
    // pointer.
    if (FManagerMove) {
      SendMoveResize(MoveResizeCancel);
      FMoveWatch.Cancel();
    }
    if (FManualMove) Application->Guarded([this] { FForm.HandleMoveEnded(); });
    FMovePending = FManagerMove = FManualMove = false;
    Application->Guarded([&] { FForm.HandleMouseUp(Button, Shift, X, Y); });
    return 1;
  }
  FMovePending = FManagerMove = FManualMove = false;
  if (Fl::event_clicks() > 0) Shift |= ssDouble;
  if (Button == mbLeft && FForm.HitTest(X, Y) == THitTest::Caption) {
    // A click is not a drag: the move starts once the pointer has gone a few
    // pixels with the button held.
    FMovePending = true;
    FPressX = Fl::event_x_root();
    FPressY = Fl::event_y_root();
    return 1;
  }
  Application->Guarded(
      [&] { FForm.HandleMouseDown(Button, Shift, X, Y, Fl::event_x_root(), Fl::event_y_root()); });
  return 1;
}

void FltkFormWindow::StartMove() {
  FPlacement.UserMoving();
  if (!ManagerSupports("_NET_WM_MOVERESIZE")) {
    FManualMove = true;
    FMoveDX = FPressX - x();
    FMoveDY = FPressY - y();
    return;
  }
  // Hand the drag to the window manager from the point where the button went
  // down; it owns the pointer from here on and no release comes back to us.
  XUngrabPointer(fl_display, CurrentTime);
  SendMoveResize(MoveResizeMove);
  FManagerMove = true;
  Fl::pushed(nullptr);
  FMoveWatch.Started(SteadySeconds());
  Fl::remove_timeout(MoveCheckDue, this);
  Fl::add_timeout(MoveCheckInterval, MoveCheckDue, this);
}

void FltkFormWindow::MoveCheckDue(void* Data) {
  auto* Self = static_cast<FltkFormWindow*>(Data);
  if (!Self->FMoveWatch.Active() || !Self->shown()) return;
  Window Root, Child;
  int RootX, RootY, X, Y;
  unsigned Mask = 0;
  XQueryPointer(fl_display, fl_xid(Self), &Root, &Child, &RootX, &RootY, &X, &Y, &Mask);
  if (!Self->FMoveWatch.Over(SteadySeconds(), Mask & Button1Mask)) {
    Fl::repeat_timeout(MoveCheckInterval, MoveCheckDue, Data);
    return;
  }
  Self->FManagerMove = false;
  Application->Guarded([Self] { Self->FForm.HandleMoveEnded(); });
}

void FltkFormWindow::SendMoveResize(long Action) {
  // With the first button, asked by an ordinary application.
  X11ClientMessage(fl_display, fl_xid(this), X11Atoms::Of(fl_display, "_NET_WM_MOVERESIZE"),
                   {FPressX, FPressY, Action, 1, 1})
      .SendToManager();
  XFlush(fl_display);
}

void FltkFormWindow::PointerMoved(int X, int Y) {
  FPointerX = X;
  FPointerY = Y;
  ApplyCursor();
  TPoint Local;
  const TControl* Control =
      X >= 0 && Y >= 0 && X < w() && Y < h() ? FForm.ControlAtPos(X, Y, Local) : nullptr;
  if (Control == FHinted) return;
  FHinted = Control;
  if (Control && Control->ShowHint() && !Control->Hint().empty()) {
    const TPoint At = Control->WindowOrigin();
    // FLTK keeps the text's address; the control holds it while it lives.
    Fl_Tooltip::enter_area(this, At.X, At.Y, Control->Width(), Control->Height(),
                           Control->Hint().c_str());
  } else {
    Fl_Tooltip::enter_area(this, 0, 0, 0, 0, nullptr);
  }
}

void FltkFormWindow::ApplyCursor() {
  TCursor Wanted = Application ? Application->Cursor() : crDefault;
  TPoint Local;
  if (Wanted == crDefault && FPointerX >= 0 && FPointerY >= 0 && FPointerX < w() && FPointerY < h())
    Wanted = FForm.ControlAtPos(FPointerX, FPointerY, Local)->Cursor();
  const Fl_Cursor Shape = FltkCursor(Wanted);
  // FLTK makes a new X cursor on every call.
  if (Shape == FCursor || !shown()) return;
  FCursor = Shape;
  cursor(Shape);
}

bool FltkFormWindow::PreviewKey() {
  const Word Key = VirtualKey(Fl::event_key());
  const TShiftState Shift = ShiftState();
  bool Used = false;
  Application->Guarded([&] { Used = FForm.HandleKeyDown(Key, Shift); });
  return Used;
}

int FltkFormWindow::DispatchKey() {
  PreviewKey();
  // Every key is the form's; none falls through to FLTK's own shortcuts.
  return 1;
}
