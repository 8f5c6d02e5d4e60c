// Prints the shape of the pointer's cursor as the X server shows it now:
// "WIDTHxHEIGHT+HOTX+HOTY CHECKSUM", so that a test can tell shapes apart.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* D = XOpenDisplay(nullptr);
  if (!D) return 1;
  XFixesCursorImage* Image = XFixesGetCursorImage(D);
  if (!Image) return 1;
  unsigned long Sum = 0;
  for (unsigned long I = 0; I < static_cast<unsigned long>(Image->width) * Image->height; ++I)
    Sum = Sum * 31 + (Image->pixels[I] & 0xFFFFFFFFul);
  std::printf("%ux%u+%u+%u %lx\n", Image->width, Image->height, Image->xhot, Image->yhot, Sum);
  XFree(Image);
  XCloseDisplay(D);
  return 0;
}
