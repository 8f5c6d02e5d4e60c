#pragma once

#include <cstdint>

#include "forms/Types.h"

struct wl_shm;
struct wl_buffer;

// One picture of a surface in shared memory, 32-bit 0x00RRGGBB pixels
// (XRGB8888), kept from frame to frame: the host draws into whichever of
// its buffers the compositor has let go.
class WaylandShmBuffer {
 public:
  WaylandShmBuffer() = default;
  ~WaylandShmBuffer();
  WaylandShmBuffer(const WaylandShmBuffer&) = delete;
  WaylandShmBuffer& operator=(const WaylandShmBuffer&) = delete;

  // Made anew at Width x Height pixels; false where memory ran out.
  bool Resize(wl_shm* Shm, int Width, int Height);
  // Holds nothing.
  void Free();
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  std::uint32_t* Row(int Y) const { return FPixels + static_cast<long>(Y) * FWidth; }
  wl_buffer* Buffer() const { return FBuffer; }
  // The compositor reads it from attach until it releases it.
  bool Busy() const { return FBusy; }
  void SetBusy() { FBusy = true; }
  // What changed of the picture since this buffer was last drawn, in the
  // form's pixels.
  TRect Stale;

 private:
  wl_buffer* FBuffer = nullptr;
  std::uint32_t* FPixels = nullptr;
  int FWidth = 0, FHeight = 0;
  bool FBusy = false;
};
