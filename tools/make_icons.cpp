// Writes the program icon into a hicolor theme tree: make_icons <folder>
// gives <folder>/<n>x<n>/apps/zorbula.png for each size the theme uses.
#include <cstdio>
#include <filesystem>
#include <string>

#include "forms/Exception.h"
#include "resources/ProgramIcon.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  for (int Size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string Name = std::to_string(Size) + "x" + std::to_string(Size);
    const std::filesystem::path Folder = std::filesystem::path(argv[1]) / Name / "apps";
    std::error_code Error;
    std::filesystem::create_directories(Folder, Error);
    try {
      SavePng(MakeProgramIcon(Size), (Folder / "zorbula.png").string(), clNone);
    } catch (const Exception& E) {
      std::fprintf(stderr, "%s\n", E.Message().c_str());
      return 1;
    }
  }
  return 0;
}
