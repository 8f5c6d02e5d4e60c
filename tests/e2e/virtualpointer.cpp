// A pointer device for a wlroots compositor, driven from the command line:
// what a user's mouse does, for tests under a Wayland session, where input
// made inside Xwayland (XTEST) never reaches the compositor and so never
// moves a window. The arguments are steps run in order:
//   move X Y     the pointer goes to X,Y of the output (its size is given
//                first, as WIDTHxHEIGHT)
//   down / up    the first button goes down or up
//   rdown / rup  the secondary button goes down or up
//   wait MS      a pause, as the compositor handles input as it comes
// e.g. `virtualpointer 1024x768 move 10 10 down move 50 50 wait 300 up`.
// Exits 0 when every step was sent, 1 on bad arguments, 2 when the
// compositor offers no virtual pointers.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* Manager = nullptr;

void Global(void*, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t) {
  if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
    Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener{Global, GlobalRemoved};

uint32_t Millis() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

bool Number(const char* Text, long& Value) {
  char* End = nullptr;
  Value = std::strtol(Text, &End, 10);
  return End != Text && *End == '\0' && Value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned Width = 0, Height = 0;
  if (argc < 2 || std::sscanf(argv[1], "%ux%u", &Width, &Height) != 2 || !Width || !Height) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT step...\n", argv[0]);
    return 1;
  }
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) return 2;
  wl_registry* Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &RegistryListener, nullptr);
  wl_display_roundtrip(Display);
  if (!Manager) return 2;
  zwlr_virtual_pointer_v1* Pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(Manager, nullptr);
  // The compositor adds the device to its seat before the first step.
  wl_display_roundtrip(Display);
  for (int I = 2; I < argc; ++I) {
    const std::string Step = argv[I];
    long X = 0, Y = 0;
    if (Step == "move" && I + 2 < argc && Number(argv[I + 1], X) && Number(argv[I + 2], Y)) {
      zwlr_virtual_pointer_v1_motion_absolute(Pointer, Millis(), static_cast<uint32_t>(X),
                                              static_cast<uint32_t>(Y), Width, Height);
      I += 2;
    } else if (Step == "down" || Step == "up" || Step == "rdown" || Step == "rup") {
      zwlr_virtual_pointer_v1_button(Pointer, Millis(), Step[0] == 'r' ? BTN_RIGHT : BTN_LEFT,
                                     Step == "down" || Step == "rdown"
                                         ? WL_POINTER_BUTTON_STATE_PRESSED
                                         : WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (Step == "wait" && I + 1 < argc && Number(argv[I + 1], X)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(X));
      ++I;
      continue;
    } else {
      std::fprintf(stderr, "%s: bad step '%s'\n", argv[0], Step.c_str());
      return 1;
    }
    zwlr_virtual_pointer_v1_frame(Pointer);
    if (wl_display_roundtrip(Display) < 0) return 2;
  }
  zwlr_virtual_pointer_v1_destroy(Pointer);
  zwlr_virtual_pointer_manager_v1_destroy(Manager);
  wl_registry_destroy(Registry);
  wl_display_roundtrip(Display);
  wl_display_disconnect(Display);
  return 0;
}
