// A keyboard device for a wlroots compositor, driven from the command line:
// what a user's keyboard does, for tests under a Wayland session, where
// XTEST keys stay inside Xwayland. Each argument is an evdev key code
// (59 is F1), pressed and released in turn, or `wait MS`. The keyboard has
// the standard US layout, so that the keys mean what they say.
// Exits 0 when every key was sent, 1 on bad arguments, 2 when the
// compositor offers no virtual keyboards.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

zwp_virtual_keyboard_manager_v1* Manager = nullptr;
wl_seat* Seat = nullptr;

void Global(void*, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t) {
  if (std::strcmp(Interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    Manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  else if (std::strcmp(Interface, wl_seat_interface.name) == 0 && !Seat)
    Seat = static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener{Global, GlobalRemoved};

// The compositor compiles it from the system's keyboard descriptions.
const char Keymap[] =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compat { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";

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
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s keycode|wait MS...\n", argv[0]);
    return 1;
  }
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) return 2;
  wl_registry* Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &RegistryListener, nullptr);
  wl_display_roundtrip(Display);
  if (!Manager || !Seat) return 2;
  zwp_virtual_keyboard_v1* Keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(Manager, Seat);
  const int Fd = memfd_create("keymap", MFD_CLOEXEC);
  const size_t Size = sizeof Keymap;
  if (Fd < 0 || write(Fd, Keymap, Size) != static_cast<ssize_t>(Size)) return 2;
  // Format 1: a text keymap of XKB.
  zwp_virtual_keyboard_v1_keymap(Keyboard, 1, Fd, static_cast<uint32_t>(Size));
  close(Fd);
  // The compositor adds the device to its seat before the first key.
  wl_display_roundtrip(Display);
  for (int I = 1; I < argc; ++I) {
    long Value = 0;
    if (std::strcmp(argv[I], "wait") == 0 && I + 1 < argc && Number(argv[I + 1], Value)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(Value));
      ++I;
      continue;
    }
    if (!Number(argv[I], Value)) {
      std::fprintf(stderr, "%s: bad key '%s'\n", argv[0], argv[I]);
      return 1;
    }
    const auto Code = static_cast<uint32_t>(Value);
    zwp_virtual_keyboard_v1_key(Keyboard, Millis(), Code, WL_KEYBOARD_KEY_STATE_PRESSED);
    if (wl_display_roundtrip(Display) < 0) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    zwp_virtual_keyboard_v1_key(Keyboard, Millis(), Code, WL_KEYBOARD_KEY_STATE_RELEASED);
    if (wl_display_roundtrip(Display) < 0) return 2;
  }
  zwp_virtual_keyboard_v1_destroy(Keyboard);
  zwp_virtual_keyboard_manager_v1_destroy(Manager);
  wl_seat_destroy(Seat);
  wl_registry_destroy(Registry);
  wl_display_roundtrip(Display);
  wl_display_disconnect(Display);
  return 0;
}
