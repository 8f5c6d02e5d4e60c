/*
 * Gives each new form either a layer surface or a host from the wrapped platform, and serves the
 * compositor's connection from that platform's event loop. Attach must come before the first form
 * that FOnLayer accepts, because CreateWindowHost throws without a session.
 */
#include "platform/wayland/WaylandPlatform.h"

#include <cstdio>
#include <stdexcept>

#include "platform/wayland/WaylandLayerWindow.h"

WaylandPlatform::WaylandPlatform(IPlatform& Platform, std::unique_ptr<WaylandConnection> Connection,
                                 std::function<bool(const TForm&)> OnLayer)
    : FPlatform(Platform),
      FConnection(std::move(Connection)),
      FWindows(*FConnection),
      FOnLayer(std::move(OnLayer)) {
  FPlatform.WatchHandle(FConnection->Handle(), [this] { Serve(); });
}

WaylandPlatform::~WaylandPlatform() {
  FPlatform.UnwatchHandle(FConnection->Handle());
}

void WaylandPlatform::Attach(IUiSession& Session, IProgramControl& Program) {
  FSession = &Session;
  FProgram = &Program;
}

std::unique_ptr<IWindowHost> WaylandPlatform::CreateWindowHost(TForm& Form) {
  if (FLost || !FOnLayer(Form)) return FPlatform.CreateWindowHost(Form);
  if (!FSession) throw std::logic_error("a layer surface before the platform has a session");
  return std::make_unique<WaylandLayerWindow>(Form, *FConnection, *FSession, FPlatform);
}

void WaylandPlatform::Serve() {
  if (FConnection->Dispatch()) return;
  // The compositor is gone, and with it the session.
  FPlatform.UnwatchHandle(FConnection->Handle());
  // From here on CreateWindowHost hands even the forms meant for a layer to FPlatform, as the dead
  // connection can carry no surface.
  FLost = true;
  std::fprintf(stderr, "zorbula: the connection to the Wayland compositor was lost\n");
  if (FProgram) FProgram->Terminate();
}
