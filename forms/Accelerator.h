#pragma once

#include <string>
#include <string_view>

#include "forms/Types.h"

// The key a caption's "&" marks (upper case), or 0; "&&" stands for a plain "&".
Word AcceleratorKey(std::string_view Caption);
// Whether Key (a letter or digit key) is the caption's accelerator.
bool IsAccel(Word Key, std::string_view Caption);
// The caption as shown, without the accelerator marks.
std::string StripAccelerator(std::string_view Caption);
