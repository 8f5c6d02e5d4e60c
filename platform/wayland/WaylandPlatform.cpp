#include "platform/wayland/WaylandPlatform.h"

#include <cstdio>

#include "forms/TApplication.h"
#include "platform/wayland/WaylandLayerWindow.h"

WaylandPlatform::WaylandPlatform(IPlatform& Platform, std::unique_ptr<WaylandConnection> Connection,
                                 std::function<bool(const TForm&)> OnLayer)
    : FPlatform(Platform),
      FConnection(std::move(Connection)),
      FWindows(FPlatform.WindowSystem(), *FConnection),
      FOnLayer(std::move(OnLayer)) {
  FPlatform.WatchHandle(FConnection->Handle(), [this] { Serve(); });
}

WaylandPlatform::~WaylandPlatform() {
  FPlatform.UnwatchHandle(FConnection->Handle());
}

std::unique_ptr<IWindowHost> WaylandPlatform::CreateWindowHost(TForm& Form) {
  if (FLost || !FOnLayer(Form)) return FPlatform.CreateWindowHost(Form);
  return std::make_unique<WaylandLayerWindow>(Form, *FConnection);
}

void WaylandPlatform::Serve() {
  if (FConnection->Dispatch()) return;
  // The compositor is gone, and with it the session.
  FPlatform.UnwatchHandle(FConnection->Handle());
  FLost = true;
  std::fprintf(stderr, "zorbula: the connection to the Wayland compositor was lost\n");
  if (Application) Application->Terminate();
}
