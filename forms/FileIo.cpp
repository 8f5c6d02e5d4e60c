/*
 * Opens stdio files under an owning handle and reads small ones whole.
 */
#include "forms/FileIo.h"

TFileHandle OpenFile(const std::string& Path, const char* Mode) {
  return TFileHandle(std::fopen(Path.c_str(), (std::string(Mode) + "e").c_str()));
}

std::optional<std::string> ReadWholeFile(const std::string& Path, std::size_t Limit) {
  const TFileHandle File = OpenFile(Path, "rb");
  if (!File) return std::nullopt;
  std::string Text;
  char Block[16 * 1024];
  std::size_t N;
  while ((N = std::fread(Block, 1, sizeof Block, File.get())) > 0) {
    // Checked before appending, so Text never outgrows Limit; exactly Limit bytes still pass.
    if (Text.size() + N > Limit) return std::nullopt;
    Text.append(Block, N);
  }
  if (std::ferror(File.get())) return std::nullopt;
  return Text;
}
