/*
 * Turns bitmap pixels into Scale x Scale blocks and puts them on a drawable through one reused
 * XImage. Usable must have returned true before Send, since it alone makes that image; Send then
 * points it at FPixels just for the length of each XPutImage.
 */
#include "platform/x11/X11Blitter.h"

#include <algorithm>
#include <utility>

#include "forms/PixelBlocks.h"

X11Blitter::~X11Blitter() {
  if (FOwnGc) XFreeGC(FDisplay, FOwnGc);
}

bool X11Blitter::Usable() {
  if (FUsable >= 0) return FUsable;
  // Set before the checks, so that each early return below leaves a lasting no.
  FUsable = 0;
  const Visual* V = FVisual->visual;
  if (FVisual->depth != 24 || V->c_class != TrueColor || V->red_mask != 0xff0000 ||
      V->green_mask != 0xff00 || V->blue_mask != 0xff)
    return false;
  int Count = 0, Bpp = 0;
  XPixmapFormatValues* Formats = XListPixmapFormats(FDisplay, &Count);
  for (int I = 0; I < Count; ++I)
    if (Formats[I].depth == 24) Bpp = Formats[I].bits_per_pixel;
  if (Formats) XFree(Formats);
  // A server may store depth 24 in 24 bits a pixel as well, which would not match the 32-bit words
  // written here.
  if (Bpp != 32) return false;
  auto Image = std::make_unique<XImage>();
  Image->width = 1;
  Image->height = 1;
  Image->format = ZPixmap;
  const std::uint32_t One = 1;
  // A 1 whose first byte is non-zero means a little-endian machine; Xlib swaps the bytes if the
  // server's order differs.
  Image->byte_order = *reinterpret_cast<const unsigned char*>(&One) ? LSBFirst : MSBFirst;
  Image->bitmap_unit = 32;
  Image->bitmap_bit_order = Image->byte_order;
  Image->bitmap_pad = 32;
  Image->depth = 24;
  Image->bytes_per_line = 4;
  Image->bits_per_pixel = 32;
  Image->red_mask = V->red_mask;
  Image->green_mask = V->green_mask;
  Image->blue_mask = V->blue_mask;
  if (!XInitImage(Image.get())) return false;
  FImage = std::move(Image);
  FUsable = 1;
  return true;
}

void X11Blitter::ScaleBlocks(const TBitmap& Bitmap, const TRect& Area, int Scale,
                             std::uint32_t* Out) {
  PutPixelBlocks(Bitmap, Area, Scale, Out, static_cast<size_t>(Area.Width()) * Scale);
}

void X11Blitter::Send(const TBitmap& Bitmap, const TRect& Area, int Scale, Drawable Target, GC Gc) {
  const int W = Area.Width() * Scale;
  if (W <= 0) return;
  // A large part goes in bands of rows, so that the buffer stays small
  // whatever the window's size; the clock's own parts fit in one.
  const int BandRows = std::max(1, static_cast<int>(MostPixels / (static_cast<size_t>(W) * Scale)));
  // With an Area 400 wide and 300 high at Scale 2, W is 800 and BandRows is 262144 / 1600 = 163,
  // so the rows go as 163 and then 137.
  for (int Top = Area.Top; Top < Area.Bottom; Top += BandRows) {
    const TRect Band{Area.Left, Top, Area.Right, std::min(Top + BandRows, Area.Bottom)};
    const int H = Band.Height() * Scale;
    // Grown, never shrunk: a vector grown back would be zeroed each time.
    if (FPixels.size() < static_cast<size_t>(W) * H) FPixels.resize(static_cast<size_t>(W) * H);
    ScaleBlocks(Bitmap, Band, Scale, FPixels.data());
    // Only the size and the pixels change.
    FImage->width = W;
    FImage->height = H;
    FImage->bytes_per_line = 4 * W;
    FImage->data = reinterpret_cast<char*>(FPixels.data());
    XPutImage(FDisplay, Target, Gc, FImage.get(), 0, 0, Band.Left * Scale, Band.Top * Scale, W, H);
    // The vector owns the pixels and may move them when it grows, so the image keeps no pointer
    // between bands.
    FImage->data = nullptr;
  }
}

void X11Blitter::SendToWindow(const TBitmap& Bitmap, const TRect& Area, int Scale, Window Target) {
  // Made for the first target, the context fits later ones of the same root and depth.
  if (!FOwnGc) FOwnGc = XCreateGC(FDisplay, Target, 0, nullptr);
  Send(Bitmap, Area, Scale, Target, FOwnGc);
}
