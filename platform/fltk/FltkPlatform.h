#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/IPlatform.h"
#include "forms/IUiSession.h"
#include "forms/TBitmap.h"
#include "forms/THandOffQueue.h"
#include "platform/fltk/FltkHelpService.h"
#include "platform/fltk/FltkMessageBoxService.h"
#include "platform/fltk/TPlatformIdentity.h"

class X11Resources;
class X11WindowSystem;

// The desktop as FLTK and Xlib show it. Xlib's headers stay out of this
// one: their macros (Button1, None, ...) clash with the forms' names.
class FltkPlatform : public IPlatform {
 public:
  // HelpFolder is where the help file lies. The identity names the windows
  // and gives the services their words. The display is not opened yet.
  FltkPlatform(const std::string& HelpFolder, TPlatformIdentity Identity);
  ~FltkPlatform() override;
  // Opens the X display; throws std::runtime_error where there is none.
  // Where the clock window is no X window, nothing calls it at start: the
  // display opens when a menu, dialog, box or help window first needs it.
  void OpenDisplay();
  // Whether the display is open, opened now if not. Where it cannot be
  // opened, one line on stderr says that What could not be shown, and the
  // program goes on.
  bool DisplayReady(const char* What);
  // The running program, before its first window: its windows, menus and
  // message boxes run the user's commands and end their loops through the
  // session, and each wake runs the queue's waiting work.
  void Attach(IUiSession& Session, THandOffQueue& HandOffs);

  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override;
  IWindowSystem& WindowSystem() override;
  IHelpService& HelpService() override { return FHelp; }
  IMessageBoxService& MessageBoxService() override { return FBoxes; }
  void Run() override;
  void Terminate() override;
  void ProcessMessages() override;
  // Serves events until some arrive, a wake comes or Seconds have passed.
  void Wait(double Seconds);
  void Wake() override;
  bool WatchHandle(int Handle, std::function<void()> Callback) override;
  void UnwatchHandle(int Handle) override;
  int StartTimer(unsigned Interval, std::function<void()> Callback) override;
  void StopTimer(int Id) override;
  void PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) override;
  void CursorChanged() override;
  void SetUiScale(int N) override;
  int DisplayDpi() override;
  void SetResourcesChanged(std::function<void()> Callback) override;
  void SetBeforeWait(std::function<void()> Callback) override { FBeforeWait = std::move(Callback); }
  // The icon of every window of the program, in several sizes; clNone
  // pixels are transparent.
  void SetProgramIcons(const std::vector<TBitmap>& Icons);

 private:
  struct Timer {
    FltkPlatform* Owner;
    int Id;
    double Seconds;
    std::function<void()> Callback;
  };
  static void TimerFired(void* Data);
  static void HandleReady(int Handle, void* Data);
  static void Awakened(void* Data);
  static void LoopPassed(void* Data);

  const TPlatformIdentity FIdentity;
  std::unique_ptr<X11WindowSystem> FWindows;
  std::unique_ptr<X11Resources> FResources;
  FltkMessageBoxService FBoxes;
  FltkHelpService FHelp;
  IUiSession* FSession = nullptr;
  THandOffQueue* FHandOffs = nullptr;
  bool FTerminated = false;
  // Handed to the resources once the display is open.
  std::function<void()> FResourcesChanged;
  std::function<void()> FBeforeWait;
  int FNextTimer = 1;
  std::map<int, std::unique_ptr<Timer>> FTimers;
  std::map<int, std::unique_ptr<std::function<void()>>> FWatches;
};
