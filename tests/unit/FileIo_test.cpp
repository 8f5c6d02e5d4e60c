/*
 * Reads a real five-byte file back through ReadWholeFile under several limits, and tries paths
 * that yield no content.
 */
#include "forms/FileIo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "TestFolder.h"

namespace {

TEST(FileIoTest, ReadWholeFileGivesTheBytesUpToItsLimit) {
  const auto Folder = FreshTestFolder("fileio");
  const TFolderRemover Remover(Folder);
  const std::string Path = (Folder / "f").string();
  // The explicit length keeps the bytes after the embedded NUL; without it Text would be just "a".
  const std::string Text("a\0b\r\n", 5);
  {
    // Scoped so the handle is gone before the reads; buffered bytes may not reach the file until
    // it closes.
    const TFileHandle F = OpenFile(Path, "wb");
    ASSERT_TRUE(F);
    std::fwrite(Text.data(), 1, Text.size(), F.get());
  }
  struct Case {
    std::string Path;
    std::size_t Limit;
    // No value means refusal, not truncation: limit 4 on five bytes must not give the first four.
    std::optional<std::string> Expected;
  } Cases[] = {
      {Path, 5, Text},
      {Path, 100, Text},
      {Path, 4, std::nullopt},                           // larger than allowed
      {(Folder / "missing").string(), 5, std::nullopt},  // not there
      {Folder.string(), 5, std::nullopt},                // a folder opens but cannot be read
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ReadWholeFile(C.Path, C.Limit), C.Expected) << C.Path << " " << C.Limit;
}

}  // namespace
