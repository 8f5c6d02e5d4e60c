#include "platform/fltk/FltkPlatform.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <pthread.h>
#include <sched.h>

#include <clocale>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/TPopupMenu.h"
#include "platform/fltk/FltkEventLoop.h"
#include "platform/fltk/FltkFormWindow.h"
#include "platform/fltk/FltkMenuWindow.h"
#include "platform/fltk/FltkStyle.h"
#include "platform/fltk/FltkUiScale.h"
#include "platform/x11/X11Atoms.h"
#include "platform/x11/X11ErrorFilter.h"
#include "platform/x11/X11Resources.h"
#include "platform/x11/X11WindowSystem.h"

namespace {

// The atoms FLTK's display set-up and the clock's windows ask for while the
// clock comes up. Xlib answers a look-up by name from the atoms it already
// knows, so asking for all of them at once, before FLTK asks one by one,
// turns some sixty round trips to the server into one. An atom missing here
// only costs its own round trip.
const char* const StartAtoms[] = {
    // FLTK's display set-up.
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "_MOTIF_WM_HINTS", "TARGETS", "CLIPBOARD", "TIMESTAMP",
    "PRIMARY_TIMESTAMP", "CLIPBOARD_TIMESTAMP", "XdndAware", "XdndSelection", "XdndEnter",
    "XdndTypeList", "XdndPosition", "XdndLeave", "XdndDrop", "XdndStatus", "XdndActionCopy",
    "XdndFinished", "text/uri-list", "text/plain;charset=UTF-8", "text/plain;charset=utf-8",
    "text/plain", "TEXT", "COMPOUND_TEXT", "UTF8_STRING", "image/bmp", "image/png", "INCR",
    "_NET_WM_PID", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_FULLSCREEN_MONITORS", "_NET_WORKAREA", "_NET_WM_ICON",
    "_NET_ACTIVE_WINDOW",
    // The clock's windows and Xlib's own window properties.
    "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
    "_NET_SUPPORTED", "_NET_WM_MOVERESIZE", "_XEMBED_INFO", "MANAGER", "WM_LOCALE_NAME"};

void LookUpStartAtoms(Display* Dpy) {
  std::vector<const char*> Names(std::begin(StartAtoms), std::end(StartAtoms));
  // The system tray's selection is named after the screen.
  const std::string Tray = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(Dpy));
  Names.push_back(Tray.c_str());
  X11Atoms::LookUp(Dpy, Names);
}

int LostDisplay(Display*) {
  Fl::fatal("X I/O error");
  return 0;
}

// FLTK opens the X input method together with the display. In a UTF-8 locale
// that parses the locale's whole compose table, half a megabyte, before the
// clock can show; in the "C" locale the table is empty. Text typed into
// fields still arrives as UTF-8, mapped from each key's symbol. The user's
// character type is back in force as soon as the display is open.
void OpenX11Display() {
  // A failed request is reported and the clock goes on, as with FLTK's own
  // display set-up; a lost connection ends it.
  X11ErrorFilter::Install([](const char* Line) { Fl::warning("%s", Line); });
  XSetIOErrorHandler(LostDisplay);
  std::setlocale(LC_CTYPE, "C");
  XSetLocaleModifiers("");
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy) {
    std::setlocale(LC_CTYPE, "");
    const std::string Name = XDisplayName(nullptr);
    throw std::runtime_error(Name.empty() ? "no X display (DISPLAY is not set)"
                                          : "cannot open display " + Name);
  }
  LookUpStartAtoms(Dpy);
  fl_open_display(Dpy);
  std::setlocale(LC_CTYPE, "");
  XSetLocaleModifiers("");
}

}  // namespace

FltkPlatform::FltkPlatform(const std::string& HelpFolder, TPlatformIdentity Identity)
    : FIdentity(std::move(Identity)),
      FBoxes(
          FIdentity, [this] { return WindowSystem().PrimaryMonitor(); },
          [this](const char* What) { return DisplayReady(What); }),
      FHelp(HelpFolder, FIdentity, FBoxes,
            [this](const char* What) { return DisplayReady(What); }) {
  Fl_Window::default_xclass(FIdentity.WindowClass.c_str());
  // Turns on FLTK's thread support, which Fl::awake needs; FLTK's loop,
  // timers and watched descriptors run without a display.
  Fl::lock();
  Fl::add_check(LoopPassed, this);
}

void FltkPlatform::OpenDisplay() {
  if (FWindows) return;
  OpenX11Display();
  FWindows = std::make_unique<X11WindowSystem>(fl_display, FIdentity.WindowName);
  FResources = std::make_unique<X11Resources>(fl_display, FltkEventLoop::Instance());
  if (FResourcesChanged) FResources->Watch(std::move(FResourcesChanged));
}

bool FltkPlatform::DisplayReady(const char* What) {
  if (FWindows) return true;
  try {
    OpenDisplay();
    return true;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zorbula: cannot show %s: %s\n", What, E.what());
    return false;
  }
}

FltkPlatform::~FltkPlatform() {
  Fl::remove_check(LoopPassed, this);
  for (auto& [Handle, Watch] : FWatches) Fl::remove_fd(Handle, FL_READ);
  for (auto& [Id, T] : FTimers) Fl::remove_timeout(TimerFired, T.get());
  Fl::unlock();
}

void FltkPlatform::Attach(IUiSession& Session, THandOffQueue& HandOffs) {
  FSession = &Session;
  FHandOffs = &HandOffs;
  FBoxes.SetSession(&Session);
}

IWindowSystem& FltkPlatform::WindowSystem() {
  OpenDisplay();
  return *FWindows;
}

std::unique_ptr<IWindowHost> FltkPlatform::CreateWindowHost(TForm& Form) {
  if (!FSession) throw std::logic_error("a window before the platform has a session");
  // A form with no window is not shown; it gets one the next time it is.
  if (!DisplayReady("a window")) return nullptr;
  return std::make_unique<FltkFormWindow>(Form, *FSession, *FHandOffs);
}

void FltkPlatform::Run() {
  // The loop sleeps nearly all the time and wakes for a tick, a redraw or
  // the user. As a batch thread it does not preempt, when woken, the thread
  // that woke it: the timer's worker then goes back to sleep before the tick
  // runs instead of after, which saves a context switch every second. Where
  // the processor is busy, a batch thread may wait up to a scheduler tick
  // longer to run, which no one sees in a clock. The worker was started
  // before and keeps its own policy; threads started later from here (sound,
  // downloads) are background work too.
  sched_param Param{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &Param);
  while (!FTerminated) Fl::wait(1e20);
}

void FltkPlatform::Terminate() {
  FTerminated = true;
  Fl::awake();
}

void FltkPlatform::ProcessMessages() {
  Fl::check();
}

void FltkPlatform::Wait(double Seconds) {
  Fl::wait(Seconds);
}

void FltkPlatform::LoopPassed(void* Data) {
  auto* Self = static_cast<FltkPlatform*>(Data);
  if (Self->FWindows) Self->FWindows->ForgetMonitors();
  if (Self->FBeforeWait) Self->FBeforeWait();
}

void FltkPlatform::Awakened(void* Data) {
  if (THandOffQueue* HandOffs = static_cast<FltkPlatform*>(Data)->FHandOffs)
    HandOffs->ProcessHandOffs();
}

void FltkPlatform::Wake() {
  Fl::awake(Awakened, this);
}

bool FltkPlatform::WatchHandle(int Handle, std::function<void()> Callback) {
  auto& Watch = FWatches[Handle];
  Watch = std::make_unique<std::function<void()>>(std::move(Callback));
  Fl::add_fd(Handle, FL_READ, HandleReady, Watch.get());
  return true;
}

void FltkPlatform::UnwatchHandle(int Handle) {
  if (!FWatches.erase(Handle)) return;
  Fl::remove_fd(Handle, FL_READ);
}

void FltkPlatform::HandleReady(int, void* Data) {
  (*static_cast<std::function<void()>*>(Data))();
}

void FltkPlatform::TimerFired(void* Data) {
  auto* T = static_cast<Timer*>(Data);
  Fl::repeat_timeout(T->Seconds, TimerFired, Data);
  // The callback may stop this very timer; keep a copy of what it runs.
  std::function<void()> Callback = T->Callback;
  Callback();
}

int FltkPlatform::StartTimer(unsigned Interval, std::function<void()> Callback) {
  const int Id = FNextTimer++;
  auto T = std::make_unique<Timer>(Timer{this, Id, Interval / 1000.0, std::move(Callback)});
  Fl::add_timeout(T->Seconds, TimerFired, T.get());
  FTimers[Id] = std::move(T);
  return Id;
}

void FltkPlatform::StopTimer(int Id) {
  auto It = FTimers.find(Id);
  if (It == FTimers.end()) return;
  Fl::remove_timeout(TimerFired, It->second.get());
  FTimers.erase(It);
}

void FltkPlatform::PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) {
  if (!FSession || !DisplayReady("the menu")) return;
  FltkMenuWindow Window(Menu, ScreenX, ScreenY, *FSession);
  const TMenuAction Action = Window.Run();
  const TMenuTracker& Tracker = Window.Tracker();
  if (Action == TMenuAction::Choose)
    FSession->Guarded([&] { Tracker.Chosen()->Click(); });
  else if (Action == TMenuAction::Help)
    FSession->Guarded([&] { Menu.ShowHelp(Tracker.HighlightedItem()); });
}

void FltkPlatform::CursorChanged() {
  for (Fl_Window* W = Fl::first_window(); W; W = Fl::next_window(W)) {
    if (auto* Form = dynamic_cast<FltkFormWindow*>(W))
      Form->ApplyCursor();
    else
      W->cursor(FltkCursor(FSession ? FSession->Cursor() : crDefault));
  }
}

void FltkPlatform::SetProgramIcons(const std::vector<TBitmap>& Icons) {
  std::vector<std::unique_ptr<Fl_RGB_Image>> Images;
  std::vector<const Fl_RGB_Image*> List;
  std::vector<std::vector<uchar>> Pixels;
  for (const TBitmap& Icon : Icons) {
    std::vector<uchar>& RGBA = Pixels.emplace_back();
    for (int Y = 0; Y < Icon.Height(); ++Y)
      for (int X = 0; X < Icon.Width(); ++X) {
        const TColor C = Icon.Pixel(X, Y);
        const bool Clear = C == clNone;
        RGBA.insert(RGBA.end(),
                    {static_cast<uchar>(GetRValue(C)), static_cast<uchar>(GetGValue(C)),
                     static_cast<uchar>(GetBValue(C)), static_cast<uchar>(Clear ? 0 : 255)});
      }
    Images.push_back(std::make_unique<Fl_RGB_Image>(RGBA.data(), Icon.Width(), Icon.Height(), 4));
    List.push_back(Images.back().get());
  }
  // FLTK keeps copies of its own.
  Fl_Window::default_icons(List.data(), static_cast<int>(List.size()));
}

void FltkPlatform::SetUiScale(int N) {
  FltkUiScale::Set(N);
}

int FltkPlatform::DisplayDpi() {
  // Before the display, none is known.
  return FResources ? FResources->XftDpi() : 0;
}

void FltkPlatform::SetResourcesChanged(std::function<void()> Callback) {
  if (FResources)
    FResources->Watch(std::move(Callback));
  else
    FResourcesChanged = std::move(Callback);
}
