/*
 * Draws a clock face without hands, from the back to the front: olive ground, grey disc, white
 * disc, then numerals and dots. AtHour places both numerals and dots, on circles of different
 * radius. The finished bitmap is built on the first call of SampleClock and shared by all later
 * ones.
 */
#include "resources/SampleClock.h"

#include <cmath>
#include <string_view>

namespace {

constexpr int Size = 100;
// The dial's middle lies between the four middle pixels.
constexpr double Middle = (Size - 1) / 2.0;
constexpr double RimRadius = 48.5;
constexpr double DialRadius = 45.5;
constexpr double DotRadius = 39.0;
constexpr double NumeralRadius = 36.0;
// Numerals are drawn from 3 x 5 art, each art pixel as a 2 x 2 block.
constexpr int Scale = 2;
constexpr int DigitColumns = 3;
constexpr int DigitRows = 5;
constexpr int DigitGap = 1;

struct TDigitArt {
  char Digit;
  std::string_view Rows[DigitRows];
};

constexpr TDigitArt Digits[] = {
    {'1', {".#.", "##.", ".#.", ".#.", "###"}}, {'2', {"###", "..#", "###", "#..", "###"}},
    {'3', {"###", "..#", "###", "..#", "###"}}, {'6', {"###", "#..", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "###"}},
};

// Only the digits of 12, 3, 6 and 9 have art; any other character is drawn as a 1.
const TDigitArt& ArtOf(char Digit) {
  for (const TDigitArt& Art : Digits)
    if (Art.Digit == Digit) return Art;
  return Digits[0];
}

// The point on a circle round the middle at the given hour.
TPoint AtHour(int Hour, double Radius) {
  // One hour is 30 degrees, clockwise from the top because Y grows downwards. Hour 0 at radius 36
  // gives (49.5, 13.5), which lround takes to (50, 14).
  const double Angle = Hour * M_PI / 6;
  return {static_cast<int>(std::lround(Middle + Radius * std::sin(Angle))),
          static_cast<int>(std::lround(Middle - Radius * std::cos(Angle)))};
}

void FillDisc(TBitmap& Face, double Radius, TColor Color) {
  for (int Y = 0; Y < Size; ++Y)
    for (int X = 0; X < Size; ++X)
      if (std::hypot(X - Middle, Y - Middle) <= Radius) Face.SetPixel(X, Y, Color);
}

// Paints Text in art digits, centred on Centre.
void PaintNumeral(TBitmap& Face, std::string_view Text, TPoint Centre) {
  const int DigitWidth = DigitColumns * Scale;
  // The gap after the last digit is taken off again: "12" is 2 * (6 + 2) - 2 = 14 pixels wide.
  // Centred on (50, 14), it covers columns 43 to 56 and rows 9 to 18, evenly about the dial's
  // middle.
  const int Width =
      static_cast<int>(Text.size()) * (DigitWidth + DigitGap * Scale) - DigitGap * Scale;
  const int Left = Centre.X - Width / 2;
  const int Top = Centre.Y - DigitRows * Scale / 2;
  for (size_t I = 0; I < Text.size(); ++I) {
    const TDigitArt& Art = ArtOf(Text[I]);
    const int X0 = Left + static_cast<int>(I) * (DigitWidth + DigitGap * Scale);
    for (int Row = 0; Row < DigitRows; ++Row)
      for (int Col = 0; Col < DigitColumns; ++Col)
        if (Art.Rows[Row][Col] == '#')
          for (int DY = 0; DY < Scale; ++DY)
            for (int DX = 0; DX < Scale; ++DX)
              Face.SetPixel(X0 + Col * Scale + DX, Top + Row * Scale + DY, clBlack);
  }
}

TBitmap MakeSampleClock() {
  TBitmap Face(Size, Size, clOlive);
  FillDisc(Face, RimRadius, clGray);
  // Must follow the grey disc, which it covers except for a rim 3 pixels wide.
  FillDisc(Face, DialRadius, clWhite);
  constexpr std::string_view Numerals[4] = {"12", "3", "6", "9"};
  for (int Quarter = 0; Quarter < 4; ++Quarter)
    PaintNumeral(Face, Numerals[Quarter], AtHour(Quarter * 3, NumeralRadius));
  for (int Hour = 1; Hour < 12; ++Hour) {
    if (Hour % 3 == 0) continue;
    // The dot is the 2 x 2 block whose lower right pixel is this point.
    const TPoint Dot = AtHour(Hour, DotRadius);
    for (int DY = -1; DY <= 0; ++DY)
      for (int DX = -1; DX <= 0; ++DX) Face.SetPixel(Dot.X + DX, Dot.Y + DY, clBlack);
  }
  return Face;
}

}  // namespace

const TBitmap& SampleClock() {
  static const TBitmap Face = MakeSampleClock();
  return Face;
}
