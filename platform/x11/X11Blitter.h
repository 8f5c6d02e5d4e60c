#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/TBitmap.h"

// Sends parts of a bitmap to a window on the usual true-colour visual with
// 32-bit pixels, as they are, converted in a buffer kept from one call to
// the next: a toolkit's general path sets up and frees its own for every
// call, which a clock drawing one digit a second would pay each time.
class X11Blitter {
 public:
  X11Blitter(Display* Dpy, const XVisualInfo* Visual) : FDisplay(Dpy), FVisual(Visual) {}
  ~X11Blitter();
  X11Blitter(const X11Blitter&) = delete;
  X11Blitter& operator=(const X11Blitter&) = delete;

  // Whether the window's visual takes pixels as 32-bit 0x00RRGGBB words;
  // asked once. Without, nothing is sent here.
  bool Usable();
  // Sends Area of Bitmap to the same place of Drawable, with Gc, each pixel
  // an exact Scale x Scale block: Area's place and size times Scale.
  void Send(const TBitmap& Bitmap, const TRect& Area, int Scale, Drawable Target, GC Gc);
  // The same through a graphics context of the blitter's own, outside the
  // toolkit's drawing.
  void SendToWindow(const TBitmap& Bitmap, const TRect& Area, int Scale, Window Target);
  // Area of Bitmap as 0x00RRGGBB words, each pixel a Scale x Scale block:
  // Area.Height() * Scale rows of Area.Width() * Scale words at Out.
  static void ScaleBlocks(const TBitmap& Bitmap, const TRect& Area, int Scale, std::uint32_t* Out);
  // The display has gone: nothing of it is freed.
  void Forget() { FOwnGc = nullptr; }

 private:
  // The most pixels converted at once: 1 MB.
  static constexpr size_t MostPixels = 256 * 1024;

  Display* FDisplay;
  const XVisualInfo* FVisual;
  // Whether the visual takes the pixels as they are; -1 until first asked.
  int FUsable = -1;
  // The pixels of the part on its way to the server, in its visual's order.
  std::vector<std::uint32_t> FPixels;
  // The image that describes them to Xlib, set up once.
  std::unique_ptr<XImage> FImage;
  GC FOwnGc = nullptr;
};
