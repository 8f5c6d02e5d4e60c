/*
 * Runs the program on FLTK: it opens the display, drives the event loop, and provides timers,
 * cross-thread wake-ups and popup menus. Work reaches the form layer from inside the loop, as
 * timer callbacks, hand-offs or menu clicks. Timers live in FTimers, and FLTK holds raw pointers
 * to them, so a timeout has to be removed before its entry is freed.
 */
#include "platform/FltkPlatform.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <vector>

#include "forms/TApplication.h"
#include "forms/TPopupMenu.h"
#include "platform/FltkFormWindow.h"
#include "platform/X11WindowSystem.h"

FltkPlatform::FltkPlatform(const std::string& ProgramFolder, TPlatformIdentity Identity)
    : FIdentity(std::move(Identity)), FHelp(ProgramFolder, FIdentity), FBoxes(FIdentity) {
  Fl_Window::default_xclass(FIdentity.WindowClass.c_str());
  fl_open_display();
  // Turns on FLTK's thread support, which Fl::awake needs.
  Fl::lock();
  // This needs fl_display, which fl_open_display has set above.
  FWindows = std::make_unique<X11WindowSystem>(fl_display, FIdentity.WindowName);
}

FltkPlatform::~FltkPlatform() {
  for (auto& [Id, T] : FTimers) Fl::remove_timeout(TimerFired, T.get());
  Fl::unlock();
}

IWindowSystem& FltkPlatform::WindowSystem() {
  return *FWindows;
}

std::unique_ptr<IWindowHost> FltkPlatform::CreateWindowHost(TForm& Form) {
  return std::make_unique<FltkFormWindow>(Form);
}

void FltkPlatform::Run() {
  while (!FTerminated) Fl::wait(1e20);
}

void FltkPlatform::Terminate() {
  FTerminated = true;
  // Run may be blocked in a wait with a practically endless timeout; the wake-up makes it return
  // and see FTerminated.
  Fl::awake();
}

void FltkPlatform::ProcessMessages() {
  Fl::check();
}

void FltkPlatform::Wait(double Seconds) {
  Fl::wait(Seconds);
}

void FltkPlatform::Awakened(void*) {
  if (Application) Application->ProcessHandOffs();
}

// FLTK queues Awakened and runs it in the thread of the event loop, so the hand-offs are processed
// there and not in the caller's thread.
void FltkPlatform::Wake() {
  Fl::awake(Awakened, this);
}

void FltkPlatform::TimerFired(void* Data) {
  auto* T = static_cast<Timer*>(Data);
  // Rearming comes before the callback so that a StopTimer call inside it finds the new timeout
  // and removes it. Rearming afterwards would use a timer that might already be freed.
  Fl::repeat_timeout(T->Seconds, TimerFired, Data);
  // The callback may stop this very timer; keep a copy of what it runs.
  std::function<void()> Callback = T->Callback;
  Callback();
}

int FltkPlatform::StartTimer(unsigned Interval, std::function<void()> Callback) {
  const int Id = FNextTimer++;
  // Interval is in milliseconds and FLTK counts seconds: 250 becomes 0.25. The timer lives on the
  // heap, so the pointer given to FLTK stays valid when ownership moves into the map.
  auto T = std::make_unique<Timer>(Timer{this, Id, Interval / 1000.0, std::move(Callback)});
  Fl::add_timeout(T->Seconds, TimerFired, T.get());
  FTimers[Id] = std::move(T);
  return Id;
}

void FltkPlatform::StopTimer(int Id) {
  auto It = FTimers.find(Id);
  // An unknown or already stopped timer is ignored.
  if (It == FTimers.end()) return;
  Fl::remove_timeout(TimerFired, It->second.get());
  FTimers.erase(It);
}

namespace {

void AddItems(TMenuItem& Parent, std::vector<Fl_Menu_Item>& Out, std::vector<TMenuItem*>& Sources) {
  for (int I = 0; I < Parent.Count(); ++I) {
    TMenuItem* Item = Parent.Items(I);
    if (!Item->Visible() || Item->IsSeparator()) continue;
    int Flags = 0;
    // The menu kind and its mark are separate flags: a checked radio item gets FL_MENU_RADIO and
    // FL_MENU_VALUE, an unchecked ordinary item neither, so it shows no box.
    if (Item->RadioItem())
      Flags |= FL_MENU_RADIO;
    else if (Item->Checked())
      Flags |= FL_MENU_TOGGLE;
    if (Item->Checked()) Flags |= FL_MENU_VALUE;
    if (!Item->Enabled()) Flags |= FL_MENU_INACTIVE;
    // A separator line goes below the item before a "-" entry.
    if (I + 1 < Parent.Count() && Parent.Items(I + 1)->IsSeparator()) Flags |= FL_MENU_DIVIDER;
    Fl_Menu_Item M{};
    M.text = Item->Caption().c_str();
    M.flags = Flags;
    M.user_data_ = Item;
    Out.push_back(M);
    Sources.push_back(Item);
  }
}

}  // namespace

void FltkPlatform::PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) {
  std::vector<Fl_Menu_Item> Items;
  std::vector<TMenuItem*> Sources;
  AddItems(Menu.Items(), Items, Sources);
  // An item without text ends an FLTK menu. It also keeps front() valid when no item is visible.
  Items.push_back(Fl_Menu_Item{});
  Fl_Window* Under = Fl::first_window();
  // The menu takes its position relative to a window: with that window at 100,50, screen point
  // 130,70 becomes 30,20. Without a window the screen position is used unchanged.
  const int DX = Under ? Under->x_root() : 0, DY = Under ? Under->y_root() : 0;
  if (Under) Fl_Group::current(nullptr);
  const Fl_Menu_Item* Picked = Items.front().popup(ScreenX - DX, ScreenY - DY);
  if (Picked && Picked->user_data_)
    Application->Guarded([Picked] { static_cast<TMenuItem*>(Picked->user_data_)->Click(); });
}
