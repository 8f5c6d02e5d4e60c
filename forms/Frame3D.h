#pragma once

#include "forms/Types.h"

class TCanvas;

// Draws Width one-pixel rings inside R: top and left in TopColor, bottom and
// right in BottomColor (the top-right and bottom-left corners are bottom
// colour). R shrinks by Width on each side.
void Frame3D(TCanvas& Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);
