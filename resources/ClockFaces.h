#pragma once

#include "forms/TBitmap.h"

// The analog clock's faces: 47 x 47 pixels of mid-grey, which the clock
// treats as transparent, with twelve hour marks round the edge.
constexpr int ClockFaceSize = 47;
constexpr TColor ClockFaceBackground = clGray;

// The mark colours of the faces Image101 to Image105, in that order.
constexpr int ClockFaceCount = 5;
inline constexpr TColor ClockFaceMarkColors[ClockFaceCount] = {
    clBlack, RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 255), RGB(0, 255, 255)};

TBitmap MakeClockFace(TColor MarkColor);
