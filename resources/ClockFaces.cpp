#include "resources/ClockFaces.h"

#include <array>
#include <string_view>

#include "resources/PixelArt.h"

namespace {

// Bars at 12, 3, 6 and 9 o'clock: left, top, width, height.
constexpr int QuarterBars[4][4] = {{22, 0, 3, 4}, {43, 22, 4, 3}, {22, 43, 3, 4}, {0, 22, 4, 3}};

// The marks of the other hours are short diagonal strokes that point at the
// centre: rising for the hours up and right or down and left of it, falling
// for the others.
constexpr std::array<std::string_view, 3> Diagonals = {
    // rising falling
    ".## ##.",
    "### ###",
    "##. .##",
};
static_assert(IsArtStrip(Diagonals, 3, 2));
constexpr int Rising = 0;
constexpr int Falling = 1;

struct THourMark {
  int Left, Top, Shape;
};
constexpr THourMark HourMarks[8] = {
    {33, 4, Rising},  {40, 11, Rising}, {40, 33, Falling}, {33, 40, Falling},  // 1, 2, 4, 5
    {11, 40, Rising}, {4, 33, Rising},  {4, 11, Falling},  {11, 4, Falling},   // 7, 8, 10, 11
};

}  // namespace

TBitmap MakeClockFace(TColor MarkColor) {
  TBitmap Face(ClockFaceSize, ClockFaceSize, ClockFaceBackground);
  for (const auto& Bar : QuarterBars) FillBox(Face, Bar[0], Bar[1], Bar[2], Bar[3], MarkColor);
  for (const THourMark& Mark : HourMarks)
    PaintArt(Face, Mark.Left, Mark.Top, Diagonals, 3, Mark.Shape, {{'#', MarkColor}});
  return Face;
}
