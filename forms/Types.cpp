#include "forms/Types.h"

namespace {

// The classic 3D desktop palette; the program's frame and panels are drawn
// from it, so that the clock looks the same on every desktop theme.
TColor SystemColor(unsigned Index) {
  switch (Index) {
    case 5:  // window background
      return clWhite;
    case 7:   // menu text
    case 8:   // window text
    case 18:  // button text
      return clBlack;
    case 13:  // highlight
      return RGB(10, 36, 106);
    case 14:  // highlight text
      return clWhite;
    case 17:  // grey text
      return RGB(128, 128, 128);
    case 15:  // button face
    case 22:  // 3D light
      return RGB(212, 208, 200);
    case 16:  // button shadow
      return RGB(128, 128, 128);
    case 20:  // button highlight
      return clWhite;
    case 21:  // 3D dark shadow
      return RGB(64, 64, 64);
    default:
      return RGB(212, 208, 200);
  }
}

}  // namespace

TColor ColorToRGB(TColor Color) {
  if (Color & clSystemColor) return SystemColor(Color & 0xFF);
  return Color & 0xFFFFFF;
}

int MulDiv(int A, int B, int C) {
  if (C == 0) return -1;
  const long long Product = static_cast<long long>(A) * B;
  const bool Negative = (Product < 0) != (C < 0);
  const unsigned long long P = Product < 0 ? -static_cast<unsigned long long>(Product)
                                           : static_cast<unsigned long long>(Product);
  const unsigned long long D = C < 0 ? -static_cast<unsigned long long>(static_cast<long long>(C))
                                     : static_cast<unsigned long long>(C);
  const long long Q = static_cast<long long>((P + D / 2) / D);
  return static_cast<int>(Negative ? -Q : Q);
}
