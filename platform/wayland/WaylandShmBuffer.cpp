/*
 * Backs a wl_buffer with a memory file that is mapped here and shared with the compositor through
 * its descriptor. Resize drops the old picture before it makes the new one, so after a failure the
 * object is empty.
 */
#include "platform/wayland/WaylandShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

const wl_buffer_listener Released = {
    [](void* Data, wl_buffer*) {
      auto* Self = static_cast<WaylandShmBuffer*>(Data);
      if (Self->OnReleased) Self->OnReleased();
    },
};

}  // namespace

WaylandShmBuffer::~WaylandShmBuffer() {
  Free();
}

void WaylandShmBuffer::Free() {
  if (FBuffer) wl_buffer_destroy(FBuffer);
  if (FPixels) munmap(FPixels, static_cast<size_t>(FWidth) * FHeight * 4);
  FBuffer = nullptr;
  FPixels = nullptr;
  FWidth = FHeight = 0;
}

bool WaylandShmBuffer::Resize(wl_shm* Shm, int Width, int Height) {
  Free();
  const size_t Size = static_cast<size_t>(Width) * Height * 4;
  const int Fd = memfd_create("zorbula-surface", MFD_CLOEXEC);
  if (Fd < 0) return false;
  if (ftruncate(Fd, static_cast<off_t>(Size)) != 0) {
    close(Fd);
    return false;
  }
  void* Map = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
  if (Map == MAP_FAILED) {
    close(Fd);
    return false;
  }
  wl_shm_pool* Pool = wl_shm_create_pool(Shm, Fd, static_cast<int32_t>(Size));
  FBuffer = wl_shm_pool_create_buffer(Pool, 0, Width, Height, Width * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer and the mapping keep the memory alive without the pool object or the descriptor.
  wl_shm_pool_destroy(Pool);
  close(Fd);
  FPixels = static_cast<std::uint32_t*>(Map);
  FWidth = Width;
  FHeight = Height;
  // The listener keeps this object's address, so the object has to stay where it is while the
  // buffer exists.
  wl_buffer_add_listener(FBuffer, &Released, this);
  return true;
}
