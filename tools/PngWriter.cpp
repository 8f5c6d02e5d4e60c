/*
 * Builds a whole PNG in memory and then writes it to disk in one go. EncodePng flattens the pixels
 * with RawRows, wraps them with StoredZlib and frames each part with PutChunk, which adds length
 * and checksum. A transparent colour changes both the header's colour type and the bytes per pixel
 * in the rows, so these two must stay in step.
 */
#include "tools/PngWriter.h"

#include <algorithm>
#include <array>

#include "forms/Exception.h"
#include "forms/FileIo.h"
#include "forms/TBitmap.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

void PutBigEndian(TBytes& Out, std::uint32_t V) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(static_cast<std::uint8_t>(V >> Shift));
}

void PutChunk(TBytes& Out, std::string_view Type, const TBytes& Data) {
  PutBigEndian(Out, static_cast<std::uint32_t>(Data.size()));
  // An offset, not a pointer: the inserts below may reallocate Out.
  const size_t TypeStart = Out.size();
  Out.insert(Out.end(), Type.begin(), Type.end());
  Out.insert(Out.end(), Data.begin(), Data.end());
  // The chunk's CRC covers its type and data, not its length.
  PutBigEndian(Out, Crc32(Out.data() + TypeStart, Out.size() - TypeStart));
}

// Each row starts with filter type 0 (none), then red, green, blue and, with
// a transparent colour, alpha.
TBytes RawRows(const TBitmap& Bitmap, std::optional<TColor> Transparent) {
  const size_t Channels = Transparent ? 4 : 3;
  TBytes Raw;
  // A 2 by 2 picture with alpha takes 2 * (1 + 4 * 2) = 18 bytes.
  Raw.reserve(static_cast<size_t>(Bitmap.Height()) *
              (1 + Channels * static_cast<size_t>(Bitmap.Width())));
  for (int Y = 0; Y < Bitmap.Height(); ++Y) {
    Raw.push_back(0);
    const TColor* Row = Bitmap.ScanLine(Y);
    for (int X = 0; X < Bitmap.Width(); ++X) {
      // Clear pixels become 0, 0, 0, 0, so their original colour is not kept.
      const bool Clear = Transparent && Row[X] == *Transparent;
      Raw.push_back(Clear ? 0 : static_cast<std::uint8_t>(GetRValue(Row[X])));
      Raw.push_back(Clear ? 0 : static_cast<std::uint8_t>(GetGValue(Row[X])));
      Raw.push_back(Clear ? 0 : static_cast<std::uint8_t>(GetBValue(Row[X])));
      if (Transparent) Raw.push_back(Clear ? 0 : 255);
    }
  }
  return Raw;
}

// A zlib stream of stored deflate blocks, each at most 65535 bytes long.
TBytes StoredZlib(const TBytes& Raw) {
  constexpr size_t MaxBlock = 65535;
  TBytes Out{0x78, 0x01};
  size_t Pos = 0;
  // The body runs at least once, so empty input still gets the final block a stream must end with.
  // 70000 bytes give a block of 65535 and a last one of 4465.
  do {
    const size_t Len = std::min(MaxBlock, Raw.size() - Pos);
    const bool Last = Pos + Len == Raw.size();
    Out.push_back(Last ? 1 : 0);
    // Length and its complement go low byte first, unlike PutBigEndian: 4465 is 0x1171, written 71
    // 11 8E EE.
    Out.push_back(static_cast<std::uint8_t>(Len));
    Out.push_back(static_cast<std::uint8_t>(Len >> 8));
    Out.push_back(static_cast<std::uint8_t>(~Len));
    Out.push_back(static_cast<std::uint8_t>(~Len >> 8));
    Out.insert(Out.end(), Raw.begin() + static_cast<std::ptrdiff_t>(Pos),
               Raw.begin() + static_cast<std::ptrdiff_t>(Pos + Len));
    Pos += Len;
  } while (Pos < Raw.size());
  // The checksum covers the raw bytes, without the block headers.
  PutBigEndian(Out, Adler32(Raw.data(), Raw.size()));
  return Out;
}

}  // namespace

// The inversions on entry and exit cancel out between calls, so passing an earlier result as Crc
// continues it over the next piece of data.
std::uint32_t Crc32(const std::uint8_t* Data, size_t Size, std::uint32_t Crc) {
  static const std::array<std::uint32_t, 256> Table = [] {
    std::array<std::uint32_t, 256> T{};
    for (std::uint32_t N = 0; N < 256; ++N) {
      std::uint32_t C = N;
      for (int K = 0; K < 8; ++K) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
      T[N] = C;
    }
    return T;
  }();
  Crc = ~Crc;
  for (size_t I = 0; I < Size; ++I) Crc = Table[(Crc ^ Data[I]) & 0xFF] ^ (Crc >> 8);
  return ~Crc;
}

// Reducing at every step keeps both sums below 65521, so nothing overflows. The single byte 97
// gives A = 98 and B = 98, hence 0x00620062.
std::uint32_t Adler32(const std::uint8_t* Data, size_t Size) {
  constexpr std::uint32_t Mod = 65521;
  std::uint32_t A = 1, B = 0;
  for (size_t I = 0; I < Size; ++I) {
    A = (A + Data[I]) % Mod;
    B = (B + A) % Mod;
  }
  return (B << 16) | A;
}

std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap, std::optional<TColor> Transparent) {
  TBytes Out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TBytes Header;
  PutBigEndian(Header, static_cast<std::uint32_t>(Bitmap.Width()));
  PutBigEndian(Header, static_cast<std::uint32_t>(Bitmap.Height()));
  // Bit depth 8, colour type 2 (RGB) or 6 (RGBA), deflate, adaptive
  // filtering, no interlace.
  Header.insert(Header.end(), {8, static_cast<std::uint8_t>(Transparent ? 6 : 2), 0, 0, 0});
  PutChunk(Out, "IHDR", Header);
  PutChunk(Out, "IDAT", StoredZlib(RawRows(Bitmap, Transparent)));
  PutChunk(Out, "IEND", {});
  return Out;
}

void SavePng(const TBitmap& Bitmap, const std::string& FileName,
             std::optional<TColor> Transparent) {
  // Encoding comes before opening, which truncates: if it throws, an existing file is untouched.
  const TBytes Bytes = EncodePng(Bitmap, Transparent);
  std::FILE* File = OpenFile(FileName, "wb").release();
  if (!File) throw Exception("Unable to write to " + FileName);
  const bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
  // fclose stands first so that it runs even after a short write; buffered bytes may also fail
  // only here.
  if (std::fclose(File) != 0 || !Written) throw Exception("Unable to write to " + FileName);
}
