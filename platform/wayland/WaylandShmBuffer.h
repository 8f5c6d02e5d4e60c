#pragma once

#include <cstdint>
#include <functional>

struct wl_shm;
struct wl_buffer;

// One picture of a surface in shared memory, 32-bit 0x00RRGGBB pixels
// (XRGB8888), kept from frame to frame: the host draws into whichever of
// its buffers the compositor has let go, which OnReleased tells.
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
  std::function<void()> OnReleased;

 private:
  wl_buffer* FBuffer = nullptr;
  std::uint32_t* FPixels = nullptr;
  int FWidth = 0, FHeight = 0;
};
