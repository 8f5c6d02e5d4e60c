#pragma once

#include "forms/TBitmap.h"

// The tiny glyph sheet, for tray slots too small for the small digits: 60
// cells of 3 x 5 pixels side by side, digit d of style s at 10 s + d, as in
// the other two sheets.
TBitmap MakeTinySheet();
