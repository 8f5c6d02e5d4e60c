// Writes the glyph sheets and the clock faces as PNG files for review:
//   export_glyphs <folder>  ->  large.png, small.png, tiny.png, faces.png
// The copies in resources/review are made with: export_glyphs resources/review
#include <cstdio>
#include <exception>
#include <string>

#include "resources/ReviewImages.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  try {
    for (const auto& [Name, Bitmap] : ReviewImages())
      SavePng(Bitmap, std::string(argv[1]) + "/" + Name);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s\n", E.what());
    return 1;
  }
  return 0;
}
