#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "forms/IWindowSystem.h"

// Top-level windows of the X display, found by WM_CLASS and WM_NAME.
class X11WindowSystem : public IWindowSystem {
 public:
  // InstanceName is the WM_CLASS instance name of the windows it creates.
  X11WindowSystem(Display* Dpy, std::string InstanceName)
      : FDisplay(Dpy), FInstanceName(std::move(InstanceName)) {}

  TWindowHandle FindWindow(const char* ClassName, const char* WindowName) override;
  void Exclusively(const std::function<void()>& Action) override;
  TWindowHandle CreateApplicationWindow(const std::string& ClassName,
                                        const std::string& Title) override;
  TWindowHandle FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                const char* WindowName) override;
  TRect GetClientRect(TWindowHandle W) override;
  void SetWindowText(TWindowHandle W, const std::string& Text) override;
  void ShowWindow(TWindowHandle W, int Command) override;
  TRect PrimaryMonitor() override;
  bool SystemTrayIsProxy() override;
  bool PointerPosition(TPoint& Where) override;
  // The monitors may have changed; the next PrimaryMonitor asks the server.
  void ForgetMonitors() { FPrimary.reset(); }

 private:
  bool Matches(Window W, const std::string& Class, const char* ClassName, const char* WindowName);
  // The first of the windows, or with Framed of them and their children, of
  // the class and title asked for.
  TWindowHandle FindIn(const std::vector<Window>& Windows, const char* ClassName,
                       const char* WindowName, bool Framed);
  TRect QueryPrimaryMonitor();

  Display* FDisplay;
  std::string FInstanceName;
  std::optional<TRect> FPrimary;
  // The windows this program created, with the class and title it gave them.
  struct TOwnWindow {
    Window Handle;
    std::string ClassName;
    std::string Title;
  };
  std::vector<TOwnWindow> FOwnWindows;
};
