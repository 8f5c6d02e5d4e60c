/*
 * Reports the primary output's rectangle, or one reaching 2^28 each way from the origin when that
 * is empty.
 */
#include "platform/wayland/WaylandWindowSystem.h"

#include "platform/wayland/TLayerRules.h"
#include "platform/wayland/WaylandConnection.h"

TRect WaylandWindowSystem::PrimaryMonitor() {
  const TRect Primary = TLayerRules::Primary(FConnection.Outputs());
  constexpr int Far = 1 << 28;
  return Primary.IsEmpty() ? TRect{-Far, -Far, Far, Far} : Primary;
}
