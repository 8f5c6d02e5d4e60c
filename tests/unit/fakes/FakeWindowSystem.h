#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/IWindowSystem.h"

// A desktop of fake top-level windows with a primary monitor that tests can
// place.
class FakeWindowSystem : public IWindowSystem {
 public:
  struct Window {
    std::string ClassName;
    std::string Title;
    bool Shown = false;
    TWindowHandle Parent = 0;
    int Width = 0, Height = 0;
  };

  TWindowHandle FindWindow(const char* ClassName, const char* WindowName) override;
  void Exclusively(const std::function<void()>& Action) override { Action(); }
  TWindowHandle CreateApplicationWindow(const std::string& ClassName,
                                        const std::string& Title) override;
  TWindowHandle FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                const char* WindowName) override;
  TRect GetClientRect(TWindowHandle W) override;
  void SetWindowText(TWindowHandle W, const std::string& Text) override;
  void ShowWindow(TWindowHandle W, int Command) override;
  TRect PrimaryMonitor() override { return Primary; }
  bool SystemTrayIsProxy() override { return TrayIsProxy; }
  bool PointerPosition(TPoint& Where) override {
    if (!Pointer) return false;
    Where = *Pointer;
    return true;
  }

  TWindowHandle AddWindow(const std::string& ClassName, const std::string& Title,
                          TWindowHandle Parent = 0);

  TRect Primary = TRect::Bounds(0, 0, 1024, 768);
  // The system tray is KDE's proxy; where the pointer is, if known.
  bool TrayIsProxy = false;
  std::optional<TPoint> Pointer;
  std::map<TWindowHandle, Window> Windows;
  std::vector<std::pair<TWindowHandle, int>> ShowCalls;
  // Runs at every child window lookup, to look at what happened before it.
  std::function<void()> OnFindChild;

 private:
  // The next handle to give out, raised by one per added window; starting above 0 keeps 0 free to
  // mean none.
  TWindowHandle FNext = 100;
};
