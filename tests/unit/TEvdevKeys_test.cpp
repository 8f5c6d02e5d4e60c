/*
 * Checks the translation of evdev key codes into virtual keys, and the modifier state that a
 * TEvdevKeys object builds up from presses and releases.
 */
#include "platform/wayland/TEvdevKeys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

namespace {

TEST(TEvdevKeys, TheKeysTheFormsHandleByTheirEvdevCodes) {
  struct Case {
    std::uint32_t Code;
    Word Key;
  };
  // F10 is nine after F1, hence VK_F1 + 9. Both Enter keys give the same virtual key, and 0 means
  // the code has none here.
  const Case Cases[] = {
      {KEY_F1, VK_F1},
      {KEY_F4, VK_F4},
      {KEY_F10, VK_F1 + 9},
      {KEY_F11, VK_F1 + 10},
      {KEY_F12, VK_F1 + 11},
      {KEY_ESC, VK_ESCAPE},
      {KEY_ENTER, VK_RETURN},
      {KEY_KPENTER, VK_RETURN},
      {KEY_TAB, VK_TAB},
      {KEY_UP, VK_UP},
      {KEY_PAGEDOWN, VK_NEXT},
      {KEY_HOME, VK_HOME},
      // Letters and digits depend on the layout; modifiers are no keys.
      {KEY_A, 0},
      {KEY_1, 0},
      {KEY_LEFTSHIFT, 0},
      {KEY_F13, 0},
  };
  for (const Case& C : Cases) EXPECT_EQ(TEvdevKeys::VirtualKey(C.Code), C.Key) << C.Code;
}

TEST(TEvdevKeys, ModifiersFollowTheirKeysLeftAndRightApart) {
  TEvdevKeys K;
  // A modifier changes only what Shift reports and returns 0 itself, as does the release of an
  // ordinary key.
  EXPECT_EQ(K.Key(KEY_LEFTCTRL, true), 0);
  EXPECT_EQ(K.Key(KEY_RIGHTCTRL, true), 0);
  EXPECT_EQ(K.Key(KEY_LEFTCTRL, false), 0);
  // The right one still holds.
  EXPECT_EQ(K.Shift(), ssCtrl);
  EXPECT_EQ(K.Key(KEY_F1, true), VK_F1);
  EXPECT_EQ(K.Key(KEY_F1, false), 0);
  // AltGr is no Alt.
  K.Key(KEY_RIGHTALT, true);
  EXPECT_EQ(K.Shift(), ssCtrl);
  // Right Ctrl and AltGr were never released; Reset drops them without a release.
  K.Reset();
  EXPECT_EQ(K.Shift(), 0);
}

}  // namespace
