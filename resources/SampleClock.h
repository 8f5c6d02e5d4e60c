#pragma once

#include "forms/TBitmap.h"

// The analog clock's default face, SAMPLECLOCK: 100 x 100 pixels, a white
// round dial with the numerals 12, 3, 6 and 9, dots at the other hours and a
// grey rim, on olive, the clock's initial transparent colour, so that the
// corners take the control's colour.
const TBitmap& SampleClock();
