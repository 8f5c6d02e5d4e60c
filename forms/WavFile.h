#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True for a regular file holding a RIFF WAVE with uncompressed 8- or 16-bit
// samples and at least one sample: what every sound back end here can play.
bool IsPlayableWav(const std::string& Path);

// A mono 16-bit PCM WAVE file's bytes.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& Samples, int SampleRate);
