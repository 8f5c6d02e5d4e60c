#include "platform/wayland/WaylandWindowSystem.h"

#include "platform/wayland/TLayerRules.h"
#include "platform/wayland/WaylandConnection.h"

TRect WaylandWindowSystem::PrimaryMonitor() {
  const TRect Primary = TLayerRules::Primary(FConnection.Outputs());
  return Primary.IsEmpty() ? FWindows.PrimaryMonitor() : Primary;
}
