#pragma once

#include <string>
#include <utility>
#include <vector>

#include "forms/TBitmap.h"

// The art laid out for review as PNG files: "large.png", "small.png" and
// "tiny.png" hold the glyph sheets, "faces.png" the five clock faces from
// Image101 on, side by side. tools/export_glyphs writes them;
// resources/review keeps a copy.
std::vector<std::pair<std::string, TBitmap>> ReviewImages();
