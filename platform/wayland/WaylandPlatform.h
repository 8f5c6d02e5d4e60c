#pragma once

#include <functional>
#include <memory>

#include "forms/IPlatform.h"
#include "forms/IProgramControl.h"
#include "forms/IUiSession.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandWindowSystem.h"

// The desktop of a compositor with the layer shell: the forms it is asked
// for (the clock window) are layer surfaces, every other window, menu and
// box is the X11 platform's, through Xwayland, which that platform connects
// to when one is first shown. The compositor's connection is served from
// that platform's event loop.
class WaylandPlatform : public IPlatform {
 public:
  // OnLayer tells the forms that become layer surfaces.
  WaylandPlatform(IPlatform& Platform, std::unique_ptr<WaylandConnection> Connection,
                  std::function<bool(const TForm&)> OnLayer);
  ~WaylandPlatform() override;
  // The running program: its session for the layer surfaces' input, and
  // what ends it when the compositor goes away. Before any form is made.
  void Attach(IUiSession& Session, IProgramControl& Program);

  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override;
  IWindowSystem& WindowSystem() override { return FWindows; }
  IHelpService& HelpService() override { return FPlatform.HelpService(); }
  IMessageBoxService& MessageBoxService() override { return FPlatform.MessageBoxService(); }
  void Run() override { FPlatform.Run(); }
  void Terminate() override { FPlatform.Terminate(); }
  void ProcessMessages() override { FPlatform.ProcessMessages(); }
  void Wake() override { FPlatform.Wake(); }
  bool WatchHandle(int Handle, std::function<void()> Callback) override {
    return FPlatform.WatchHandle(Handle, std::move(Callback));
  }
  void UnwatchHandle(int Handle) override { FPlatform.UnwatchHandle(Handle); }
  int StartTimer(unsigned Interval, std::function<void()> Callback) override {
    return FPlatform.StartTimer(Interval, std::move(Callback));
  }
  void StopTimer(int Id) override { FPlatform.StopTimer(Id); }
  void CursorChanged() override { FPlatform.CursorChanged(); }
  void PopupMenu(TPopupMenu& Menu, int ScreenX, int ScreenY) override {
    FPlatform.PopupMenu(Menu, ScreenX, ScreenY);
  }
  void SetUiScale(int N) override { FPlatform.SetUiScale(N); }
  // The compositor scales the layer surface by its outputs' scales; X's
  // resources size nothing here, and the Scale key still wins.
  int DisplayDpi() override { return 0; }
  void SetResourcesChanged(std::function<void()>) override {}

 private:
  void Serve();

  IPlatform& FPlatform;
  std::unique_ptr<WaylandConnection> FConnection;
  WaylandWindowSystem FWindows;
  std::function<bool(const TForm&)> FOnLayer;
  bool FLost = false;
  IUiSession* FSession = nullptr;
  IProgramControl* FProgram = nullptr;
};
