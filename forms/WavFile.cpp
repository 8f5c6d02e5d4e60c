/*
 * Checks whether a WAV file holds PCM sound, and builds such a file in memory. IsPlayableWav walks
 * the chunks in file order, judging headers without reading samples, so the format chunk must
 * precede the data chunk. EncodeWav writes a 44-byte header and then 16-bit mono samples. The
 * helpers handle numbers byte by byte in little-endian order, whatever the machine's own.
 */
#include "forms/WavFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "forms/FileIo.h"

namespace {

std::uint32_t Le32(const unsigned char* P) {
  // The top byte is cast before its shift, as a value of 0x80 or more would reach the sign bit of
  // an int.
  return P[0] | P[1] << 8 | P[2] << 16 | static_cast<std::uint32_t>(P[3]) << 24;
}
std::uint16_t Le16(const unsigned char* P) {
  return static_cast<std::uint16_t>(P[0] | P[1] << 8);
}

void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V) {
  for (int I = 0; I < 4; ++I) Out.push_back(static_cast<std::uint8_t>(V >> (8 * I)));
}
void Put16(std::vector<std::uint8_t>& Out, std::uint16_t V) {
  Out.push_back(static_cast<std::uint8_t>(V));
  Out.push_back(static_cast<std::uint8_t>(V >> 8));
}
void PutTag(std::vector<std::uint8_t>& Out, const char* Tag) {
  for (int I = 0; I < 4; ++I) Out.push_back(static_cast<std::uint8_t>(Tag[I]));
}

constexpr std::uint16_t PcmFormat = 1;

}  // namespace

bool IsPlayableWav(const std::string& Path) {
  // Only a regular file is opened, so a fifo or a device never blocks.
  std::error_code Error;
  if (!std::filesystem::is_regular_file(Path, Error)) return false;
  const std::uintmax_t FileSize = std::filesystem::file_size(Path, Error);
  if (Error) return false;
  const TFileHandle File = OpenFile(Path, "rb");
  if (!File) return false;
  std::FILE* In = File.get();
  const auto Read = [In](unsigned char* To, std::size_t Size) {
    return std::fread(To, 1, Size, In) == Size;
  };
  unsigned char Head[12];
  if (!Read(Head, sizeof Head)) return false;
  // The size in bytes 4 to 7 is not looked at.
  if (std::memcmp(Head, "RIFF", 4) != 0 || std::memcmp(Head + 8, "WAVE", 4) != 0) return false;
  bool FormatOk = false;
  unsigned char Chunk[8];
  while (Read(Chunk, sizeof Chunk)) {
    const std::uint32_t Size = Le32(Chunk + 4);
    if (std::memcmp(Chunk, "fmt ", 4) == 0) {
      unsigned char Fmt[16];
      // A longer format chunk is accepted; its extra bytes are skipped below.
      if (Size < sizeof Fmt || !Read(Fmt, sizeof Fmt)) return false;
      const std::uint16_t Channels = Le16(Fmt + 2), Bits = Le16(Fmt + 14);
      FormatOk = Le16(Fmt) == PcmFormat && Channels >= 1 && Channels <= 8 && Le32(Fmt + 4) > 0 &&
                 (Bits == 8 || Bits == 16);
      if (!FormatOk) return false;
      // Chunks are padded to an even length that Size does not count: a Size of 17 leaves 1 + 1 =
      // 2 bytes to skip.
      if (std::fseek(In, static_cast<long>(Size - sizeof Fmt + (Size & 1)), SEEK_CUR) != 0)
        return false;
    } else if (std::memcmp(Chunk, "data", 4) == 0) {
      // The samples must be there, not only announced.
      const long Left = static_cast<long>(FileSize) - std::ftell(In);
      // The first data chunk decides. FormatOk is still false if no format chunk came before it,
      // and one byte after the header is enough, even where Size announces more.
      return FormatOk && Size > 0 && Left > 0;
    } else if (std::fseek(In, static_cast<long>(Size) + (Size & 1), SEEK_CUR) != 0) {
      return false;
    }
  }
  // Reached when no further chunk header can be read in full, so no data chunk was found.
  return false;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& Samples, int SampleRate) {
  const auto DataSize = static_cast<std::uint32_t>(Samples.size() * 2);
  std::vector<std::uint8_t> Out;
  Out.reserve(44 + DataSize);
  PutTag(Out, "RIFF");
  // Counts what follows this field: 4 for the WAVE tag, 24 for the format chunk, 8 for the data
  // header, then the samples. Two samples give 40.
  Put32(Out, 36 + DataSize);
  PutTag(Out, "WAVE");
  PutTag(Out, "fmt ");
  Put32(Out, 16);
  Put16(Out, PcmFormat);
  Put16(Out, 1);
  Put32(Out, static_cast<std::uint32_t>(SampleRate));
  // Bytes per second, at two bytes a sample: a rate of 44100 gives 88200.
  Put32(Out, static_cast<std::uint32_t>(SampleRate) * 2);
  Put16(Out, 2);
  Put16(Out, 16);
  PutTag(Out, "data");
  // Even at two bytes a sample, so no pad byte has to follow.
  Put32(Out, DataSize);
  for (std::int16_t S : Samples) Put16(Out, static_cast<std::uint16_t>(S));
  return Out;
}
