#pragma once

#include <cstddef>
#include <cstdint>

#include "forms/TBitmap.h"
#include "forms/Types.h"

// Area of Bitmap as 0x00RRGGBB words (what an X server's and a Wayland
// compositor's 32-bit buffers both take), each pixel an exact Scale x Scale
// block: Area.Height() * Scale rows of Area.Width() * Scale words, the first
// at Out, each row Stride words after the one before.
void PutPixelBlocks(const TBitmap& Bitmap, const TRect& Area, int Scale, std::uint32_t* Out,
                    std::size_t Stride);
