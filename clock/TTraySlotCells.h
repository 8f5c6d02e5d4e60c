#pragma once

#include "clock/TTrayArrangement.h"

class TImage;

// The small cells a tray slot's picture is made of, in the order the panel
// holds them: the hours' two digits, the colon, the minutes' two, the
// second colon and the seconds' two. The docked window and the tray icon's
// pictures place theirs through the one rule here, so that the two never
// differ.
struct TTraySlotCells {
  TImage* HourTens;
  TImage* HourUnits;
  TImage* Colon;
  TImage* MinuteTens;
  TImage* MinuteUnits;
  TImage* SecondsColon;
  TImage* SecondTens;
  TImage* SecondUnits;

  // Moves the cells from their designed places to Layout's, centred in a
  // panel of Width x Height, and shows those the layout has. Tiny digits
  // are the caller's to draw.
  void Place(TTrayLayout Layout, int Width, int Height) const;
};
