#pragma once

#include "forms/TBitmap.h"

// The large glyph sheet: 66 cells of 16 x 27 pixels side by side, digit d of
// style s at 10 s + d and the colon of style s at 60 + s.
TBitmap MakeLargeSheet();
