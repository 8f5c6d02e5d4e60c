#include "clock/TTrayArrangement.h"

namespace {

// The panel's lowered bevel takes one pixel on every side; the cells fit
// inside it.
constexpr int Bevel = 1;
constexpr int MaxScale = 4;
// Fullest first: at one scale the seconds win over hours and minutes in a
// row, and a row wins over hours stacked above minutes.
constexpr TTrayLayout ByFullness[] = {TTrayLayout::HoursMinutesSeconds, TTrayLayout::HoursMinutes,
                                      TTrayLayout::HoursAboveMinutes};

bool Fits(TTrayLayout Layout, int Scale, int Width, int Height) {
  return TTrayArrangement::ContentWidth(Layout) + 2 * Bevel <= Width / Scale &&
         TTrayArrangement::ContentHeight(Layout) + 2 * Bevel <= Height / Scale;
}

}  // namespace

int TTrayArrangement::ContentWidth(TTrayLayout Layout) {
  switch (Layout) {
    case TTrayLayout::HoursMinutesSeconds:
      return 43;  // six 5-pixel digits and two 1-pixel colons, as in the designed panel
    case TTrayLayout::HoursMinutes:
      return 27;
    case TTrayLayout::HoursAboveMinutes:
      return 11;
    case TTrayLayout::TinyHoursAboveMinutes:
      break;
  }
  return 7;  // two 3-pixel digits a pixel apart
}

int TTrayArrangement::ContentHeight(TTrayLayout Layout) {
  switch (Layout) {
    case TTrayLayout::HoursMinutesSeconds:
    case TTrayLayout::HoursMinutes:
      return 9;
    case TTrayLayout::HoursAboveMinutes:
      return 19;
    case TTrayLayout::TinyHoursAboveMinutes:
      break;
  }
  // Two rows of 5 with two pixels between them, so that the hours and the
  // minutes read as two numbers rather than as one column of four digits.
  return 12;
}

TTrayArrangement TTrayArrangement::ForSlot(int Width, int Height) {
  // The larger scale wins over the fuller arrangement: a slot is small, and
  // hours and minutes that can be read at a glance say more than seconds
  // that cannot. Within one scale the fullest arrangement that fits wins.
  for (int Scale = MaxScale; Scale >= 1; --Scale)
    for (TTrayLayout Layout : ByFullness)
      if (Fits(Layout, Scale, Width, Height)) return {Layout, Scale};
  // Too small for the small digits even unscaled: the tiny ones, which at
  // twice their size would need more room than the small ones do. A slot
  // smaller still cuts them off where it ends.
  return {TTrayLayout::TinyHoursAboveMinutes, 1};
}
