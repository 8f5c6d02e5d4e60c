#pragma once

#include "forms/TBitmap.h"

// The update dialog's 32 x 32 icon: a globe behind a floppy disk, on the
// dialog's face colour.
TBitmap UpdateIcon();
