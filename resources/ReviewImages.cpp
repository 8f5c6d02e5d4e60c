/*
 * Pairs the glyph sheets with their file names and joins the clock faces into one strip.
 */
#include "resources/ReviewImages.h"

#include "forms/TCanvas.h"
#include "resources/ClockFaces.h"
#include "resources/LargeGlyphs.h"
#include "resources/SmallGlyphs.h"
#include "resources/TinyGlyphs.h"

std::vector<std::pair<std::string, TBitmap>> ReviewImages() {
  TBitmap Faces(ClockFaceSize * ClockFaceCount, ClockFaceSize);
  for (int I = 0; I < ClockFaceCount; ++I)
    Faces.Canvas().Draw(I * ClockFaceSize, 0, MakeClockFace(ClockFaceMarkColors[I]));
  return {{"large.png", MakeLargeSheet()},
          {"small.png", MakeSmallSheet()},
          {"tiny.png", MakeTinySheet()},
          {"faces.png", Faces}};
}
