/*
 * Sets up the global Application around the platform's own hand-off queue, hands out fake window
 * hosts with rising handles, and records timers and popup menus for tests to act on. Hosts holds
 * plain pointers: the caller owns each host, whose destructor takes it off the list.
 */
#include "FakePlatform.h"

#include <algorithm>

#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "platform/os/LinuxSystemClock.h"

FakePlatform::FakePlatform() {
  // The local time is the system's, as in the program, unless a test
  // replaces it.
  static LinuxSystemClock SystemClock;
  SetSystemClock(&SystemClock);
  Application = new TApplication(HandOffs);
  Application->SetPlatform(this);
}

FakePlatform::~FakePlatform() {
  EndApplication();
}

void FakePlatform::EndApplication() {
  delete Application;
  // Clearing the pointer makes a second call, as from the base destructor after a derived one,
  // delete nothing.
  Application = nullptr;
}

std::unique_ptr<IWindowHost> FakePlatform::CreateWindowHost(TForm& Form) {
  auto Host = std::make_unique<FakeWindowHost>(Form, FNextHandle++, *this);
  Host->Can = HostCapabilities;
  Host->TrayPresent = TrayPresent;
  Hosts.push_back(Host.get());
  return Host;
}

int FakePlatform::StartTimer(unsigned Interval, std::function<void()> Callback) {
  Timers[FNextTimer] = Timer{Interval, std::move(Callback)};
  return FNextTimer++;
}

void FakePlatform::PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) {
  Popups.push_back({&Menu, ScreenX, ScreenY});
}

void FakePlatform::FireTimers() {
  // Callbacks are copied first because one may start or stop timers, changing the map. One stopped
  // during the round still fires in it.
  std::vector<std::function<void()>> Due;
  for (auto& [Id, T] : Timers) Due.push_back(T.Callback);
  for (auto& F : Due) F();
}

FakeWindowHost* FakePlatform::HostOf(const TForm& Form) const {
  for (FakeWindowHost* H : Hosts)
    if (&H->Form() == &Form) return H;
  return nullptr;
}
