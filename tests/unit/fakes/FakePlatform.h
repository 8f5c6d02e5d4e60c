#pragma once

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
  ~FakePlatform() override;

  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override;
  IWindowSystem& WindowSystem() override { return Windows; }
  IHelpService& HelpService() override { return Help; }
  IMessageBoxService& MessageBoxService() override { return Boxes; }
  void Run() override {}
  void Terminate() override { Terminated = true; }
  void ProcessMessages() override { Application->ProcessHandOffs(); }
  void Wake() override { ++Wakes; }
  int StartTimer(unsigned Interval, std::function<void()> Callback) override;
  void StopTimer(int Id) override { Timers.erase(Id); }
  void PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) override;

  // Plays the user and the event loop while a form is shown modally; without
  // it a modal showing returns at once with the result set beforehand.
  std::function<void(TForm&)> WhileModal;

  // Runs every started timer's callback once.
  void FireTimers();
  FakeWindowHost* HostOf(const TForm& Form) const;

  FakeWindowSystem Windows;
  FakeHelpService Help;
  FakeMessageBoxService Boxes;
  bool Terminated = false;
  // Whether windows made from now on find a system tray.
  bool TrayPresent = false;
  int Wakes = 0;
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
  std::vector<FakeWindowHost*> Hosts;

 private:
  int FNextTimer = 1;
  TWindowHandle FNextHandle = 5000;
};
