// Writes the default alarm sound: make_chime <file>. The build runs it to put
// Zorbula.wav beside the program.
#include <cstdio>
#include <fstream>

#include "forms/WavFile.h"
#include "resources/Chime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  const auto Bytes = EncodeWav(MakeChime(), ChimeSampleRate);
  std::ofstream Out(argv[1], std::ios::binary | std::ios::trunc);
  Out.write(reinterpret_cast<const char*>(Bytes.data()),
            static_cast<std::streamsize>(Bytes.size()));
  if (!Out.flush()) {
    std::fprintf(stderr, "Unable to write to %s\n", argv[1]);
    return 1;
  }
  return 0;
}
