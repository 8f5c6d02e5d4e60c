#pragma once

// Counts heap allocations made while Counting is on, by replacing the global
// allocation functions of the test program. Include it in one file of a test
// program only.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees the malloc behind operator new once inlined and takes the pairing
// with free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t Size) {
  if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1);
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort) come from the nothrow
// form and go back through the plain delete: both must be ours.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  if (Counting.load(std::memory_order_relaxed)) Allocations.fetch_add(1);
  return std::malloc(Size ? Size : 1);
}
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
