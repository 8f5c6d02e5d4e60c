#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Types.h"

class TBitmap;

// Writes bitmaps as 8-bit RGB PNG files with uncompressed deflate blocks: no
// library needed, and small pictures such as glyph sheets stay small anyway.
// With a transparent colour, the picture is written with an alpha channel in
// which pixels of that colour are clear and all others opaque.
std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap,
                                    std::optional<TColor> Transparent = std::nullopt);
// Raises "Unable to write to <FileName>" when the file cannot be written.
void SavePng(const TBitmap& Bitmap, const std::string& FileName,
             std::optional<TColor> Transparent = std::nullopt);

// The checksums the format uses, open for tests and for other writers.
std::uint32_t Crc32(const std::uint8_t* Data, size_t Size, std::uint32_t Crc = 0);
std::uint32_t Adler32(const std::uint8_t* Data, size_t Size);
