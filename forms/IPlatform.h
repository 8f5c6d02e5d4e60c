#pragma once

#include <functional>
#include <memory>

#include "forms/IHelpService.h"
#include "forms/IMessageBoxService.h"
#include "forms/IWindowHost.h"
#include "forms/IWindowSystem.h"

class TForm;
class TPopupMenu;

// Everything the form layer needs from the desktop. The real one lives in
// platform/; unit tests use recording fakes.
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) = 0;
  virtual IWindowSystem& WindowSystem() = 0;
  virtual IHelpService& HelpService() = 0;
  virtual IMessageBoxService& MessageBoxService() = 0;

  // Runs the event loop until Terminate.
  virtual void Run() = 0;
  virtual void Terminate() = 0;
  virtual void ProcessMessages() = 0;
  // Callable from any thread: the UI thread is to run the application's
  // pending hand-offs soon, from whatever event loop it is in.
  virtual void Wake() = 0;
  // Has the UI thread's event loop run Callback whenever Handle, a file
  // descriptor, is readable, until UnwatchHandle; false where it cannot.
  virtual bool WatchHandle(int /*Handle*/, std::function<void()> /*Callback*/) { return false; }
  virtual void UnwatchHandle(int /*Handle*/) {}

  // UI-thread timers; the callback runs on the UI thread every Interval ms.
  virtual int StartTimer(unsigned Interval, std::function<void()> Callback) = 0;
  virtual void StopTimer(int Id) = 0;

  // The application's cursor changed: every window of the program shows it
  // now, or its controls' own cursors again when it is crDefault.
  virtual void CursorChanged() = 0;

  // Shows the menu at a screen position and runs the chosen item's command.
  virtual void PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) = 0;

  // The scale (1..4) of the platform's own windows: menus, message boxes,
  // help popups, the save dialog.
  virtual void SetUiScale(int /*N*/) {}
  // The desktop's Xft.dpi from the X resources; 0 when it is not set.
  virtual int DisplayDpi() { return 0; }
  // Callback runs on the UI thread whenever the desktop's X resources change.
  virtual void SetResourcesChanged(std::function<void()> /*Callback*/) {}
  // Callback runs each time the event loop (a modal one too) has served what
  // came and is about to wait for more: a window host that sends its picture
  // there sends all that one pass changed together. One at a time; null
  // takes it back.
  virtual void SetBeforeWait(std::function<void()> /*Callback*/) {}
};
