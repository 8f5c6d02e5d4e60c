// Writes the glyph sheets and the clock faces as PNG files for review:
//   export_glyphs <folder>  ->  large.png, small.png, faces.png
#include <cstdio>
#include <exception>
#include <string>

#include "forms/PngWriter.h"
#include "forms/TCanvas.h"
#include "resources/ClockFaces.h"
#include "resources/LargeGlyphs.h"
#include "resources/SmallGlyphs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string Folder = std::string(argv[1]) + "/";
  try {
    SavePng(MakeLargeSheet(), Folder + "large.png");
    SavePng(MakeSmallSheet(), Folder + "small.png");
    TBitmap Faces(ClockFaceSize * ClockFaceCount, ClockFaceSize);
    for (int I = 0; I < ClockFaceCount; ++I)
      Faces.Canvas().Draw(I * ClockFaceSize, 0, MakeClockFace(ClockFaceMarkColors[I]));
    SavePng(Faces, Folder + "faces.png");
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
    return 1;
  }
  return 0;
}
