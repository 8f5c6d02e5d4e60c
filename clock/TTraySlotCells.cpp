/*
 * Centres the layout's content in the panel, then either stacks hours over minutes at fixed cell
 * sizes or shifts the designed row as a whole.
 */
#include "clock/TTraySlotCells.h"

#include "forms/TImage.h"

void TTraySlotCells::Place(TTrayLayout Layout, int Width, int Height) const {
  const int W = TTrayArrangement::ContentWidth(Layout), H = TTrayArrangement::ContentHeight(Layout);
  const int Left = (Width - W) / 2, Top = (Height - H) / 2;
  if (Layout == TTrayLayout::HoursAboveMinutes) {
    HourTens->SetBounds(Left, Top, 5, 9);
    HourUnits->SetBounds(Left + 6, Top, 5, 9);
    MinuteTens->SetBounds(Left, Top + 10, 5, 9);
    MinuteUnits->SetBounds(Left + 6, Top + 10, 5, 9);
    Colon->Hide();
  } else if (Layout == TTrayLayout::TinyHoursAboveMinutes) {
    // Digits of 3 by 5 with one pixel between columns and two between rows span 7 by 12.
    HourTens->SetBounds(Left, Top, 3, 5);
    HourUnits->SetBounds(Left + 4, Top, 3, 5);
    MinuteTens->SetBounds(Left, Top + 7, 3, 5);
    MinuteUnits->SetBounds(Left + 4, Top + 7, 3, 5);
    Colon->Hide();
  } else {
    // The designed row, moved to the left edge of its room.
    const int DesignedLeft = HourTens->Left();
    // DesignedLeft is read beforehand because the first pass already moves HourTens. Gaps and
    // sizes come from the current bounds, which a stacked layout would have overwritten.
    for (TImage* C : {HourTens, HourUnits, Colon, MinuteTens, MinuteUnits, SecondsColon, SecondTens,
                      SecondUnits})
      C->SetBounds(C->Left() - DesignedLeft + Left, Top, C->Width(), C->Height());
  }
  for (TImage* C : {SecondsColon, SecondTens, SecondUnits})
    C->SetVisible(Layout == TTrayLayout::HoursMinutesSeconds);
}
