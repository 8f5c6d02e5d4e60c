#pragma once

#include "forms/IWindowSystem.h"

class WaylandConnection;

// The desktop's windows as the X11 back end finds them, with the primary
// monitor from the outputs the compositor reports: the clock's place is
// checked against what the layer surface can stand on.
class WaylandWindowSystem : public IWindowSystem {
 public:
  WaylandWindowSystem(IWindowSystem& Windows, WaylandConnection& Connection)
      : FWindows(Windows), FConnection(Connection) {}

  TWindowHandle FindWindow(const char* ClassName, const char* WindowName) override {
    return FWindows.FindWindow(ClassName, WindowName);
  }
  void Exclusively(const std::function<void()>& Action) override { FWindows.Exclusively(Action); }
  TWindowHandle CreateApplicationWindow(const std::string& ClassName,
                                        const std::string& Title) override {
    return FWindows.CreateApplicationWindow(ClassName, Title);
  }
  TWindowHandle FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                const char* WindowName) override {
    return FWindows.FindChildWindow(Parent, ClassName, WindowName);
  }
  TRect GetClientRect(TWindowHandle Window) override { return FWindows.GetClientRect(Window); }
  void SetWindowText(TWindowHandle Window, const std::string& Text) override {
    FWindows.SetWindowText(Window, Text);
  }
  void ShowWindow(TWindowHandle Window, int Command) override {
    FWindows.ShowWindow(Window, Command);
  }
  // Without any output reported yet, the X server's.
  TRect PrimaryMonitor() override;

 private:
  IWindowSystem& FWindows;
  WaylandConnection& FConnection;
};
