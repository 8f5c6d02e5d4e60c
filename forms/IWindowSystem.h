#pragma once

#include <functional>
#include <string>

#include "forms/IWindowHost.h"

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;

// Top-level windows of the desktop, found and changed by class and title.
class IWindowSystem {
 public:
  virtual ~IWindowSystem() = default;
  // A top-level window with this class and title; either may be null to match
  // any. Returns 0 when there is none.
  virtual TWindowHandle FindWindow(const char* ClassName, const char* WindowName) = 0;
  // Runs Action while no other program can change the desktop's windows, so
  // that a lookup and the creation of a window that follows it form one step.
  virtual void Exclusively(const std::function<void()>& Action) = 0;
  // An unmapped top-level window that stands for the running program.
  virtual TWindowHandle CreateApplicationWindow(const std::string& ClassName,
                                                const std::string& Title) = 0;
  // The first child of Parent with this class and title (either may be null
  // to match any); 0 when there is none.
  virtual TWindowHandle FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                        const char* WindowName) = 0;
  // The window's inner area, from 0,0; empty when the window does not exist.
  virtual TRect GetClientRect(TWindowHandle Window) = 0;
  virtual void SetWindowText(TWindowHandle Window, const std::string& Text) = 0;
  virtual void ShowWindow(TWindowHandle Window, int Command) = 0;
  // The primary monitor's place and size on the screen, in pixels.
  virtual TRect PrimaryMonitor() = 0;
  // Whether the system tray that would take the clock in is KDE's proxy
  // (xembedsniproxy), which only copies a docked window's pixels into a tray
  // item of the desktop's own protocol; false where there is no such tray.
  virtual bool SystemTrayIsProxy() { return false; }
  // Where the pointer is on the screen; false where that cannot be known.
  virtual bool PointerPosition(TPoint& /*Where*/) { return false; }
};
