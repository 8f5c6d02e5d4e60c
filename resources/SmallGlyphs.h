#pragma once

#include "forms/TBitmap.h"

// The small glyph sheet: 84 cells of 5 x 9 pixels side by side. For style s:
// digit d at 10 s + d, the colon at 60 + s, the date dot at 66 + s and the
// letters A and L at 72 + s and 78 + s.
TBitmap MakeSmallSheet();
