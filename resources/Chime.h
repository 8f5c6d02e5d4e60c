#pragma once

#include <cstdint>
#include <vector>

// The default alarm sound "Zorbula.wav": a soft two-note bell chime, made
// here so that the program ships no sound it did not make itself.
constexpr int ChimeSampleRate = 22050;
std::vector<std::int16_t> MakeChime();
