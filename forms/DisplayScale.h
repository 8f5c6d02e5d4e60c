#pragma once

#include "forms/Types.h"

// The scale (1..4) everything is shown at: a stored choice of 1 to 4 wins;
// otherwise (0, absent or out of range) the desktop's Xft.dpi decides, one
// step per 96 dpi to the nearest, halves up. No Xft.dpi (0) means 1.
int ScaleFor(int XftDpi, int StoredKey);

// Scale, lowered until a window of Width x Height pixels at 1x fits the
// monitor wholly; 1 where not even that fits.
int FittingScale(int Scale, int Width, int Height, const TRect& Monitor);
