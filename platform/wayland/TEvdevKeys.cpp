/*
 * Turns evdev key codes into the form layer's virtual keys and remembers which modifier keys are
 * down. Key sorts each code: a modifier changes only the held bits, while a press of another key
 * goes through VirtualKey. Shift folds the held bits into a shift state when asked.
 */
#include "platform/wayland/TEvdevKeys.h"

#include <linux/input-event-codes.h>

namespace {

struct TModifier {
  std::uint32_t Code;
  unsigned Bit;
  TShiftState Shift;
};

// The right Alt key is AltGr under many layouts, not Alt.
constexpr TModifier Modifiers[] = {
    {KEY_LEFTSHIFT, 1, ssShift}, {KEY_RIGHTSHIFT, 2, ssShift}, {KEY_LEFTCTRL, 4, ssCtrl},
    {KEY_RIGHTCTRL, 8, ssCtrl},  {KEY_LEFTALT, 16, ssAlt},
};

}  // namespace

Word TEvdevKeys::VirtualKey(std::uint32_t Code) {
  // F1 to F10 are consecutive codes, F11 and F12 lie elsewhere.
  if (Code >= KEY_F1 && Code <= KEY_F10) return static_cast<Word>(VK_F1 + (Code - KEY_F1));
  switch (Code) {
    case KEY_F11:
      return static_cast<Word>(VK_F1 + 10);
    case KEY_F12:
      return static_cast<Word>(VK_F1 + 11);
    case KEY_ESC:
      return VK_ESCAPE;
    case KEY_ENTER:
    case KEY_KPENTER:
      return VK_RETURN;
    case KEY_TAB:
      return VK_TAB;
    case KEY_SPACE:
      return VK_SPACE;
    case KEY_UP:
      return VK_UP;
    case KEY_DOWN:
      return VK_DOWN;
    case KEY_LEFT:
      return VK_LEFT;
    case KEY_RIGHT:
      return VK_RIGHT;
    case KEY_HOME:
      return VK_HOME;
    case KEY_END:
      return VK_END;
    case KEY_PAGEUP:
      return VK_PRIOR;
    case KEY_PAGEDOWN:
      return VK_NEXT;
    default:
      return 0;
  }
}

Word TEvdevKeys::Key(std::uint32_t Code, bool Pressed) {
  for (const TModifier& M : Modifiers)
    if (M.Code == Code) {
      // Left and right keys have bits of their own, so releasing one while its twin is held keeps
      // the modifier set: with both Shift keys down FHeld is 3, and letting go of the left one
      // leaves 2, still ssShift.
      FHeld = Pressed ? FHeld | M.Bit : FHeld & ~M.Bit;
      return 0;
    }
  return Pressed ? VirtualKey(Code) : 0;
}

TShiftState TEvdevKeys::Shift() const {
  TShiftState S = 0;
  for (const TModifier& M : Modifiers)
    if (FHeld & M.Bit) S |= M.Shift;
  return S;
}
