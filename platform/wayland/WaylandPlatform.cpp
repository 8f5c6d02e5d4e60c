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
  auto Host = std::make_unique<WaylandLayerWindow>(Form, *FConnection);
  FLayerHost = Host.get();
  return Host;
}

void WaylandPlatform::Serve() {
  if (FConnection->Dispatch()) {
    // A picture that waited for the compositor to let a buffer go.
    if (FLayerHost) FLayerHost->Flush();
    return;
  }
  // The compositor is gone, and with it the session.
  FPlatform.UnwatchHandle(FConnection->Handle());
  FLost = true;
  std::fprintf(stderr, "zorbula: the connection to the Wayland compositor was lost\n");
  if (Application) Application->Terminate();
}
