#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// How the samples of a WAVE file are stored: unsigned 8-bit, signed
// little-endian integers of 16, 24 or 32 bits, or IEEE floats.
enum class TWavSampleFormat { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

std::size_t BytesPerSample(TWavSampleFormat Format);

// Where a WAVE file's samples are and how they are stored.
struct TWavLayout {
  TWavSampleFormat Format = TWavSampleFormat::Signed16;
  unsigned Channels = 0;
  std::uint32_t SampleRate = 0;
  // The first sample's offset in the file.
  std::uint64_t DataOffset = 0;
  // Whole frames only, and no more than the file holds.
  std::uint64_t DataBytes = 0;
  // The sound library's own reader plays the file as it is: plain PCM of
  // 8 or 16 bits, laid out so that its reader (which skips chunks without
  // their pad byte and takes no chunk of 64 MiB or more) finds the samples.
  bool PlaysAsIs = false;
};

// The most channels a sound may have, and its highest rate (the sound
// server's); beyond them it is no alarm sound.
constexpr unsigned MaxWavChannels = 8;
constexpr std::uint32_t MaxWavSampleRate = 384000;

// The layout of a RIFF WAVE file of PCM or float samples, mono to
// MaxWavChannels, with at least one frame; none for anything else, for a
// header cut short and for sizes that run past the file. Reads from the
// file's start; FileSize is its length.
std::optional<TWavLayout> ReadWavLayout(std::FILE* In, std::uint64_t FileSize);
// The same for a regular file; a fifo or a device is never opened, so it
// never blocks.
std::optional<TWavLayout> ReadWavLayout(const std::string& Path);

// Samples of Format turned into 16-bit ones, rounded to the nearest value
// (halves away from zero) and clipped to the 16-bit range; floats count
// ±1.0 as full scale, and NaN as silence. In holds Count samples.
void ConvertToSigned16(const std::uint8_t* In, std::size_t Count, TWavSampleFormat Format,
                       std::int16_t* Out);

// The 44-byte header of a plain PCM WAVE file of Bits (8 or 16) per sample.
std::vector<std::uint8_t> WavHeader(unsigned Channels, std::uint32_t SampleRate, unsigned Bits,
                                    std::uint32_t DataBytes);

// A mono 16-bit PCM WAVE file's bytes.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& Samples, int SampleRate);
