#pragma once

#include "forms/IWindowSystem.h"

class WaylandConnection;

// The desktop's windows as a client of the compositor sees them: none of
// another program's and no X11 tray (the instance lock tells whether a clock
// already runs), no application window of its own, and the primary monitor
// from the outputs the compositor reports, so that the clock's place is
// checked against what the layer surface can stand on. Nothing here needs an
// X server.
class WaylandWindowSystem : public IWindowSystem {
 public:
  explicit WaylandWindowSystem(WaylandConnection& Connection) : FConnection(Connection) {}

  TWindowHandle FindWindow(const char*, const char*) override { return 0; }
  void Exclusively(const std::function<void()>& Action) override { Action(); }
  TWindowHandle CreateApplicationWindow(const std::string&, const std::string&) override {
    return 0;
  }
  TWindowHandle FindChildWindow(TWindowHandle, const char*, const char*) override { return 0; }
  TRect GetClientRect(TWindowHandle) override { return {}; }
  void SetWindowText(TWindowHandle, const std::string&) override {}
  void ShowWindow(TWindowHandle, int) override {}
  // Without any output reported yet, nowhere is off screen: the place stays
  // as stored until one comes.
  TRect PrimaryMonitor() override;

 private:
  WaylandConnection& FConnection;
};
