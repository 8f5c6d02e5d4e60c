#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <vector>

#include "FakeHelpService.h"
#include "FakeMessageBoxService.h"
#include "FakeWindowHost.h"
#include "FakeWindowSystem.h"
#include "forms/IPlatform.h"
#include "forms/TApplication.h"

// A platform for unit tests: no display, timers fired by hand, and the
// global Application set up for the lifetime of the fake.
class FakePlatform : public IPlatform {
 public:
  FakePlatform();
  // Ends the application first, with its forms and their timer threads:
  // those call Wake until they are joined.
  ~FakePlatform() override;

  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override;
  IWindowSystem& WindowSystem() override { return Windows; }
  IHelpService& HelpService() override { return Help; }
  IMessageBoxService& MessageBoxService() override { return Boxes; }
  void Run() override {}
  void Terminate() override { Terminated = true; }
  void ProcessMessages() override { HandOffs.ProcessHandOffs(); }
  void Wake() override { ++Wakes; }
  int StartTimer(unsigned Interval, std::function<void()> Callback) override;
  void StopTimer(int Id) override { Timers.erase(Id); }
  void PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) override;
  // Records the cursor every window of the program was told to show.
  void CursorChanged() override { Cursors.push_back(Application->Cursor()); }
  void SetUiScale(int N) override { UiScales.push_back(N); }
  int DisplayDpi() override { return Dpi; }
  void SetResourcesChanged(std::function<void()> Callback) override {
    ResourcesChanged = std::move(Callback);
  }
  void SetBeforeWait(std::function<void()> Callback) override { BeforeWait = std::move(Callback); }
  // The end of one pass of the event loop.
  void EndPass() {
    if (BeforeWait) BeforeWait();
  }
  std::function<void()> BeforeWait;

  // Plays the user and the event loop while a form is shown modally; without
  // it a modal showing returns at once with the result set beforehand.
  std::function<void(TForm&)> WhileModal;

  // Runs every started timer's callback once.
  void FireTimers();
  FakeWindowHost* HostOf(const TForm& Form) const;

  // The application's hand-off queue, which outlives it.
  THandOffQueue HandOffs;
  FakeWindowSystem Windows;
  FakeHelpService Help;
  FakeMessageBoxService Boxes;
  bool Terminated = false;
  // Counted from any thread: workers wake the UI thread.
  std::atomic<int> Wakes{0};
  // What the back end of windows made from now on can do, and whether they
  // find a system tray.
  IWindowHost::TCapabilities HostCapabilities{true, true};
  bool TrayPresent = false;
  struct Timer {
    unsigned Interval;
    std::function<void()> Callback;
  };
  std::map<int, Timer> Timers;
  struct Popup {
    TPopupMenu* Menu;
    int X, Y;
  };
  std::vector<Popup> Popups;
  std::vector<TCursor> Cursors;
  std::vector<int> UiScales;
  // The desktop's Xft.dpi, and what the program runs when it changes.
  int Dpi = 0;
  std::function<void()> ResourcesChanged;
  std::vector<FakeWindowHost*> Hosts;

 protected:
  // Deletes the application and its forms. A fake derived from this one
  // calls it first thing in its own destructor, so that no worker calls a
  // member of the fake while the fake is being taken apart.
  void EndApplication();

 private:
  int FNextTimer = 1;
  TWindowHandle FNextHandle = 5000;
};
