/*
 * Finds and checks the samples in a RIFF WAVE file, turns samples of several formats into 16-bit
 * ones, and builds plain PCM files in memory. ReadWavLayout walks the chunks, has ParseFormat
 * check the format chunk, and stops at the data chunk with an offset and a byte count; it reads no
 * samples itself. ConvertToSigned16 takes such samples with the layout's Format. Numbers are read
 * and written byte by byte in little-endian order, so the host's byte order does not matter.
 */
#include "forms/WavFile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "forms/FileIo.h"

namespace {

std::uint32_t Le32(const unsigned char* P) {
  // The top byte is widened to unsigned first: as a promoted int, a value of 0x80 or more shifted
  // by 24 would not fit.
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
constexpr std::uint16_t FloatFormat = 3;
constexpr std::uint16_t ExtensibleFormat = 0xFFFE;
// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE is the format tag followed
// by these 14 bytes, for PCM and IEEE float alike.
constexpr unsigned char GuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// The sound library's reader refuses a RIFF or chunk size this large.
constexpr std::uint32_t LibraryChunkLimit = 64u << 20;
// A header of more chunks than this before the samples is no sound file.
constexpr int MaxChunks = 256;

// A size of 0 fails too. The result only decides PlaysAsIs; a file outside the limit can still
// have a layout.
bool InLibraryLimit(std::uint32_t Size) {
  return Size > 0 && Size < LibraryChunkLimit;
}

struct TFormatChunk {
  TWavSampleFormat Format;
  unsigned Channels;
  std::uint32_t SampleRate;
  bool Plain;  // WAVE_FORMAT_PCM of 8 or 16 bits in a 16- or 18-byte chunk
};

std::optional<TWavSampleFormat> SampleFormatOf(std::uint16_t Tag, std::uint16_t Bits) {
  if (Tag == PcmFormat) {
    switch (Bits) {
      case 8:
        return TWavSampleFormat::Unsigned8;
      case 16:
        return TWavSampleFormat::Signed16;
      case 24:
        return TWavSampleFormat::Signed24;
      case 32:
        return TWavSampleFormat::Signed32;
      default:
        return std::nullopt;
    }
  }
  if (Tag == FloatFormat) {
    if (Bits == 32) return TWavSampleFormat::Float32;
    if (Bits == 64) return TWavSampleFormat::Float64;
  }
  return std::nullopt;
}

// The format chunk's first Size bytes (at most 40 of them are looked at).
std::optional<TFormatChunk> ParseFormat(const unsigned char* Fmt, std::uint32_t Size) {
  // Size is the size the chunk declares, not the bytes in Fmt; the caller's buffer has 40 bytes,
  // so no offset here may reach beyond that.
  if (Size < 16) return std::nullopt;
  std::uint16_t Tag = Le16(Fmt);
  const std::uint16_t Channels = Le16(Fmt + 2), BlockAlign = Le16(Fmt + 12), Bits = Le16(Fmt + 14);
  const std::uint32_t Rate = Le32(Fmt + 4);
  const bool Extensible = Tag == ExtensibleFormat;
  if (Extensible) {
    // The valid bits per sample (at 18) may be fewer than the container's;
    // such samples are stored left-justified, so the container is read.
    if (Size < 40 || Le16(Fmt + 16) < 22) return std::nullopt;
    if (std::memcmp(Fmt + 26, GuidTail, sizeof GuidTail) != 0) return std::nullopt;
    // The real format tag is the first two bytes of the sub-format GUID, so from here on both
    // kinds of header share the same checks.
    Tag = Le16(Fmt + 24);
  }
  const std::optional<TWavSampleFormat> Format = SampleFormatOf(Tag, Bits);
  if (!Format || Channels < 1 || Channels > MaxWavChannels || Rate == 0 || Rate > MaxWavSampleRate)
    return std::nullopt;
  // Only tightly packed frames pass: 24-bit stereo needs 2 * 3 = 6, so the same samples padded to
  // 4 bytes each (8) are refused.
  if (BlockAlign != Channels * BytesPerSample(*Format)) return std::nullopt;
  const bool Plain = !Extensible && Tag == PcmFormat && (Size == 16 || Size == 18) && Bits <= 16;
  return TFormatChunk{*Format, Channels, Rate, Plain};
}

std::int16_t Clip16(long long V) {
  if (V > 32767) return 32767;
  if (V < -32768) return -32768;
  return static_cast<std::int16_t>(V);
}

// V / 2^Shift, rounded to the nearest, halves away from zero.
std::int16_t Narrow(long long V, int Shift) {
  const long long Half = 1LL << (Shift - 1);
  // Negative values are rounded by magnitude, as a plain right shift would round them down. With
  // Shift 8, 384 (1.5) gives 2 and -384 gives -2. The largest 24-bit value, 8388607, rounds up to
  // 32768, which is why the result is clipped.
  return Clip16(V >= 0 ? (V + Half) >> Shift : -((-V + Half) >> Shift));
}

std::int16_t FromFloat(double V) {
  if (std::isnan(V)) return 0;
  // Infinities and large values end here, before llround, whose result is unspecified when it does
  // not fit. Values just below 1.0 can still round to 32768 and are left to Clip16.
  if (V >= 1.0) return 32767;
  if (V <= -1.0) return -32768;
  return Clip16(std::llround(V * 32768.0));
}

}  // namespace

std::size_t BytesPerSample(TWavSampleFormat Format) {
  switch (Format) {
    case TWavSampleFormat::Unsigned8:
      return 1;
    case TWavSampleFormat::Signed16:
      return 2;
    case TWavSampleFormat::Signed24:
      return 3;
    case TWavSampleFormat::Signed32:
    case TWavSampleFormat::Float32:
      return 4;
    case TWavSampleFormat::Float64:
      return 8;
  }
  // Reached only by a value outside the enumeration; callers divide by the result, so it must not
  // be 0.
  return 1;
}

std::optional<TWavLayout> ReadWavLayout(std::FILE* In, std::uint64_t FileSize) {
  const auto Read = [In](unsigned char* To, std::size_t Size) {
    return std::fread(To, 1, Size, In) == Size;
  };
  unsigned char Head[12];
  if (std::fseek(In, 0, SEEK_SET) != 0 || !Read(Head, sizeof Head)) return std::nullopt;
  if (std::memcmp(Head, "RIFF", 4) != 0 || std::memcmp(Head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // Once false, AsIs stays false: each later chunk can only withdraw it. The RIFF size is used for
  // nothing else, so a wrong one does not stop the search.
  bool AsIs = InLibraryLimit(Le32(Head + 4));
  std::optional<TFormatChunk> Format;
  std::uint64_t Position = sizeof Head;
  unsigned char Chunk[8];
  for (int Count = 0; Count < MaxChunks && Read(Chunk, sizeof Chunk); ++Count) {
    const std::uint32_t Size = Le32(Chunk + 4);
    Position += sizeof Chunk;
    AsIs = AsIs && InLibraryLimit(Size);
    if (std::memcmp(Chunk, "data", 4) == 0) {
      if (!Format) return std::nullopt;
      const std::uint64_t Frame = Format->Channels * BytesPerSample(Format->Format);
      // FileSize must be the file's true length: the subtraction is unsigned and relies on
      // Position, just read up to, not lying beyond it. With 4-byte frames, a declared size of
      // 1000 and 402 bytes left, Held is 402 and DataBytes becomes 400.
      const std::uint64_t Held = std::min<std::uint64_t>(Size, FileSize - Position);
      TWavLayout Layout{Format->Format, Format->Channels,    Format->SampleRate,
                        Position,       Held - Held % Frame, false};
      if (Layout.DataBytes == 0) return std::nullopt;
      Layout.PlaysAsIs = AsIs && Format->Plain && Size % BytesPerSample(Format->Format) == 0;
      return Layout;
    }
    // Only the first format chunk counts; a later one is skipped like an unknown chunk.
    if (std::memcmp(Chunk, "fmt ", 4) == 0 && !Format) {
      unsigned char Fmt[40] = {};
      const std::uint32_t Take = std::min<std::uint32_t>(Size, sizeof Fmt);
      if (!Read(Fmt, Take) || !(Format = ParseFormat(Fmt, Size))) return std::nullopt;
      Position += Take;
      // Take covers at most 40 bytes, so the rest of a longer chunk is skipped here, with the pad
      // byte that follows an odd size. AsIs needs no check for odd sizes in this branch, as Plain
      // admits only 16 and 18.
      const std::uint64_t Rest = Size - Take + (Size & 1);
      if (Rest > FileSize - Position) return std::nullopt;
      Position += Rest;
    } else {
      // The library's reader skips a chunk without its pad byte and so
      // misses the samples after an odd one.
      AsIs = AsIs && Size % 2 == 0;
      // Added in 64 bits, since 0xFFFFFFFF plus its pad byte would wrap to 0 in 32.
      const std::uint64_t Skip = Size + static_cast<std::uint64_t>(Size & 1);
      if (Skip > FileSize - Position) return std::nullopt;
      Position += Skip;
    }
    // Position, not the stream, says where the next chunk header starts, so every branch that goes
    // on must have moved it past the chunk and its padding.
    if (fseeko(In, static_cast<off_t>(Position), SEEK_SET) != 0) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TWavLayout> ReadWavLayout(const std::string& Path) {
  std::error_code Error;
  // The error_code overloads do not throw, so a missing or unreadable path simply has no layout.
  if (!std::filesystem::is_regular_file(Path, Error)) return std::nullopt;
  const std::uintmax_t FileSize = std::filesystem::file_size(Path, Error);
  if (Error) return std::nullopt;
  const TFileHandle File = OpenFile(Path, "rb");
  if (!File) return std::nullopt;
  return ReadWavLayout(File.get(), FileSize);
}

// Count is in single samples, not frames: stereo needs twice the frame count. In must hold Count *
// BytesPerSample(Format) bytes and Out room for Count values; the channels stay interleaved as
// they were.
void ConvertToSigned16(const std::uint8_t* In, std::size_t Count, TWavSampleFormat Format,
                       std::int16_t* Out) {
  const std::size_t Step = BytesPerSample(Format);
  for (std::size_t I = 0; I < Count; ++I, In += Step) {
    switch (Format) {
      case TWavSampleFormat::Unsigned8:
        // Unsigned samples have their silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        Out[I] = static_cast<std::int16_t>((In[0] - 128) * 256);
        break;
      case TWavSampleFormat::Signed16:
        Out[I] = static_cast<std::int16_t>(Le16(In));
        break;
      case TWavSampleFormat::Signed24: {
        // Sign-extended from the top byte.
        const std::int32_t V =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(In[0] | In[1] << 8 | In[2] << 16)
                                      << 8) >>
            8;
        Out[I] = Narrow(V, 8);
        break;
      }
      case TWavSampleFormat::Signed32:
        Out[I] = Narrow(static_cast<std::int32_t>(Le32(In)), 16);
        break;
      case TWavSampleFormat::Float32: {
        float V;
        const std::uint32_t Bits = Le32(In);
        // The bits are put together as an integer and then copied, which takes any alignment of In
        // and avoids reading one type through a pointer to another.
        std::memcpy(&V, &Bits, sizeof V);
        Out[I] = FromFloat(V);
        break;
      }
      case TWavSampleFormat::Float64: {
        double V;
        const std::uint64_t Bits = Le32(In) | static_cast<std::uint64_t>(Le32(In + 4)) << 32;
        std::memcpy(&V, &Bits, sizeof V);
        Out[I] = FromFloat(V);
        break;
      }
    }
  }
}

std::vector<std::uint8_t> WavHeader(unsigned Channels, std::uint32_t SampleRate, unsigned Bits,
                                    std::uint32_t DataBytes) {
  // Multiplied before dividing: 2 channels of 16 bits give 4 bytes a frame, and at 44100 Hz a byte
  // rate of 176400.
  const unsigned BlockAlign = Channels * Bits / 8;
  std::vector<std::uint8_t> Out;
  Out.reserve(44);
  PutTag(Out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 1000 bytes of
  // samples give 1036.
  Put32(Out, 36 + DataBytes);
  PutTag(Out, "WAVE");
  PutTag(Out, "fmt ");
  Put32(Out, 16);
  Put16(Out, PcmFormat);
  Put16(Out, static_cast<std::uint16_t>(Channels));
  Put32(Out, SampleRate);
  Put32(Out, SampleRate * BlockAlign);
  Put16(Out, static_cast<std::uint16_t>(BlockAlign));
  Put16(Out, static_cast<std::uint16_t>(Bits));
  PutTag(Out, "data");
  Put32(Out, DataBytes);
  return Out;
}

// Without samples the result is a bare header, which ReadWavLayout refuses for want of a frame.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& Samples, int SampleRate) {
  const auto DataSize = static_cast<std::uint32_t>(Samples.size() * 2);
  std::vector<std::uint8_t> Out =
      WavHeader(1, static_cast<std::uint32_t>(SampleRate), 16, DataSize);
  Out.reserve(44 + DataSize);
  for (std::int16_t S : Samples) Put16(Out, static_cast<std::uint16_t>(S));
  return Out;
}
