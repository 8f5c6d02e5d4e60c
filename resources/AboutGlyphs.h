#pragma once

#include "forms/TBitmap.h"

// The about box's corner: a black tab (46 x 17) on the white card, whose
// left edge slants from the top left down to the bottom, and the two white
// glyphs on black (13 x 13 each) that sit on it: "X" closes the box, "?"
// starts its help mode.
inline constexpr int AboutTabWidth = 46, AboutTabHeight = 17, AboutGlyphSize = 13;

TBitmap AboutTab();
TBitmap AboutCloseGlyph();
TBitmap AboutHelpGlyph();
