/*
 * Translates FLTK's key codes and modifier state into the Windows-style values the form's key and
 * mouse handlers take.
 */
#include "platform/fltk/FltkKeyMap.h"

#include <FL/Fl.H>

Word FltkKeyMap::VirtualKey(int Key) {
  // F5, which is FL_F + 5, becomes VK_F1 + 4.
  if (Key >= FL_F + 1 && Key <= FL_F + 24) return static_cast<Word>(VK_F1 + (Key - FL_F - 1));
  switch (Key) {
    case FL_Escape:
      return VK_ESCAPE;
    case FL_Enter:
    case FL_KP_Enter:
      return VK_RETURN;
    case FL_Tab:
    case 0xFE20:  // Shift+Tab arrives as ISO_Left_Tab
      return VK_TAB;
    case FL_Up:
      return VK_UP;
    case FL_Down:
      return VK_DOWN;
    case FL_Left:
      return VK_LEFT;
    case FL_Right:
      return VK_RIGHT;
    case FL_Home:
      return VK_HOME;
    case FL_End:
      return VK_END;
    case FL_Page_Up:
      return VK_PRIOR;
    case FL_Page_Down:
      return VK_NEXT;
    default:
      break;
  }
  // Virtual key codes for letters are the capitals' ASCII codes, whether or not Shift is held, so
  // 'a' gives 65; Shift() reports the modifier separately.
  if (Key >= 'a' && Key <= 'z') return static_cast<Word>(Key - 'a' + 'A');
  return static_cast<Word>(Key & 0xFFFF);
}

TShiftState FltkKeyMap::Shift() {
  const int S = Fl::event_state();
  TShiftState R = 0;
  if (S & FL_SHIFT) R |= ssShift;
  if (S & FL_ALT) R |= ssAlt;
  if (S & FL_CTRL) R |= ssCtrl;
  return R;
}
