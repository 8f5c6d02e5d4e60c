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
      break;
  }
  return 11;
}

int TTrayArrangement::ContentHeight(TTrayLayout Layout) {
  return Layout == TTrayLayout::HoursAboveMinutes ? 19 : 9;
}

TTrayArrangement TTrayArrangement::ForSlot(int Width, int Height) {
  // The larger scale wins over the fuller arrangement: a slot is small, and
  // hours and minutes that can be read at a glance say more than seconds
  // that cannot. Within one scale the fullest arrangement that fits wins.
  for (int Scale = MaxScale; Scale >= 1; --Scale)
    for (TTrayLayout Layout : ByFullness)
      if (Fits(Layout, Scale, Width, Height)) return {Layout, Scale};
  // Smaller than any arrangement: the most compact one, unscaled, cut off
  // where the slot ends.
  return {TTrayLayout::HoursAboveMinutes, 1};
}
