#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// Plain C stdio files: the program reads and writes a few small files, and
// the C++ stream classes would bring the whole locale machinery with them.
struct TFileCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};
using TFileHandle = std::unique_ptr<std::FILE, TFileCloser>;

// Opens with fopen's mode letters; "e" (close on exec) is always added.
TFileHandle OpenFile(const std::string& Path, const char* Mode);

// The whole file, or nothing if it cannot be read or holds more than Limit
// bytes.
std::optional<std::string> ReadWholeFile(const std::string& Path, std::size_t Limit);
