#pragma once

#include "forms/TBitmap.h"

// The program's icon: a round clock face at ten past ten. Pixels outside the
// face are clNone, to be shown transparent.
inline constexpr int ProgramIconSizes[3] = {16, 32, 48};

TBitmap MakeProgramIcon(int Size);
