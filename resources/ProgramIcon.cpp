#include "resources/ProgramIcon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor Rim = RGB(10, 36, 106);
constexpr TColor Dial = RGB(255, 255, 255);
constexpr TColor Ink = RGB(0, 0, 0);
constexpr TColor Centre = RGB(220, 30, 30);

struct TVec {
  double X, Y;
};

// Distance from P to the segment A-B.
double ToSegment(TVec P, TVec A, TVec B) {
  const double DX = B.X - A.X, DY = B.Y - A.Y;
  const double T =
      std::clamp(((P.X - A.X) * DX + (P.Y - A.Y) * DY) / (DX * DX + DY * DY), 0.0, 1.0);
  return std::hypot(P.X - A.X - T * DX, P.Y - A.Y - T * DY);
}

// The tip of a hand of relative length Length at the hour position Hour
// (0 to 12, clockwise from the top).
TVec Tip(TVec C, double Radius, double Hour, double Length) {
  const double A = Hour / 12.0 * 2.0 * M_PI;
  return {C.X + std::sin(A) * Radius * Length, C.Y - std::cos(A) * Radius * Length};
}

}  // namespace

TBitmap MakeProgramIcon(int Size) {
  TBitmap Icon(Size, Size);
  // Sizes in sixteenths of the icon, so that the three sizes look alike.
  const double Unit = Size / 16.0;
  const TVec C{(Size - 1) / 2.0, (Size - 1) / 2.0};
  const double Outer = Size / 2.0 - 0.2, Rimmed = Outer - std::max(1.0, 1.5 * Unit);
  const double Hand = std::max(1.0, Unit);
  const TVec Hour = Tip(C, Rimmed, 10, 0.5), Minute = Tip(C, Rimmed, 2, 0.8);
  // The marks at 12, 3, 6 and 9: short strokes inward from the rim.
  TVec MarkOuter[4], MarkInner[4];
  for (int Q = 0; Q < 4; ++Q) {
    MarkOuter[Q] = Tip(C, Rimmed, 3 * Q, 1.0);
    MarkInner[Q] = Tip(C, Rimmed, 3 * Q, 0.75);
  }
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X) {
      const TVec P{double(X), double(Y)};
      const double R = std::hypot(P.X - C.X, P.Y - C.Y);
      if (R > Outer) {
        Icon.SetPixel(X, Y, clNone);
        continue;
      }
      TColor Pixel = R > Rimmed ? Rim : Dial;
      for (int Q = 0; Q < 4; ++Q)
        if (ToSegment(P, MarkOuter[Q], MarkInner[Q]) < Hand / 2 + 0.1)
          Pixel = R > Rimmed ? Rim : Ink;
      if (ToSegment(P, C, Hour) < Hand / 2 + 0.25 || ToSegment(P, C, Minute) < Hand / 2 + 0.1)
        Pixel = Ink;
      if (R < std::max(0.8, Unit)) Pixel = Centre;
      Icon.SetPixel(X, Y, Pixel);
    }
  return Icon;
}
