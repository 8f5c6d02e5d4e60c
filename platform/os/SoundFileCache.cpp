#include "platform/os/SoundFileCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "forms/FileIo.h"
#include "forms/TFileLocations.h"
#include "forms/WavFile.h"

namespace {

// FNV-1a: a stable name for a path, the same in every run and build.
std::uint64_t Fnv(const void* Data, std::size_t Size, std::uint64_t Hash = 0xcbf29ce484222325u) {
  const auto* P = static_cast<const unsigned char*>(Data);
  for (std::size_t I = 0; I < Size; ++I) Hash = (Hash ^ P[I]) * 0x100000001b3u;
  return Hash;
}

std::string Hex(std::uint64_t V) {
  char Text[17];
  std::snprintf(Text, sizeof Text, "%016llx", static_cast<unsigned long long>(V));
  return Text;
}

std::uint64_t StampOf(const struct stat& S) {
  const std::uint64_t Fields[] = {
      static_cast<std::uint64_t>(S.st_dev), static_cast<std::uint64_t>(S.st_ino),
      static_cast<std::uint64_t>(S.st_size), static_cast<std::uint64_t>(S.st_mtim.tv_sec),
      static_cast<std::uint64_t>(S.st_mtim.tv_nsec)};
  return Fnv(Fields, sizeof Fields);
}

// Removes the folder's entries whose names begin with Prefix: the copies of
// an older state of the same source, and what a killed conversion left.
void RemoveStartingWith(const std::string& Folder, const std::string& Prefix) {
  DIR* Dir = opendir(Folder.c_str());
  if (!Dir) return;
  while (const dirent* Entry = readdir(Dir))
    if (std::string_view(Entry->d_name).starts_with(Prefix)) unlinkat(dirfd(Dir), Entry->d_name, 0);
  closedir(Dir);
}

bool WriteAll(int Fd, const void* Data, std::size_t Size) {
  const auto* P = static_cast<const char*>(Data);
  while (Size > 0) {
    const ssize_t Done = write(Fd, P, Size);
    if (Done < 0) return false;
    P += Done;
    Size -= static_cast<std::size_t>(Done);
  }
  return true;
}

bool EightBit(const TWavLayout& Layout) {
  return Layout.Format == TWavSampleFormat::Unsigned8;
}

// The copy's samples take this many bytes.
std::uint32_t CopyDataBytes(const TWavLayout& Layout) {
  const std::uint64_t Samples = Layout.DataBytes / BytesPerSample(Layout.Format);
  return static_cast<std::uint32_t>(Samples * (EightBit(Layout) ? 1 : 2));
}

// Writes the copy's header and samples to Fd, reading the source's samples
// block by block.
bool WriteCopy(std::FILE* In, const TWavLayout& Layout, int Fd,
               const std::function<bool()>& Cancelled) {
  const bool Eight = EightBit(Layout);
  const std::size_t InSample = BytesPerSample(Layout.Format);
  const std::uint64_t Samples = Layout.DataBytes / InSample;
  const std::uint32_t OutBytes = CopyDataBytes(Layout);
  const std::vector<std::uint8_t> Header =
      WavHeader(Layout.Channels, Layout.SampleRate, Eight ? 8 : 16, OutBytes);
  if (!WriteAll(Fd, Header.data(), Header.size())) return false;
  if (fseeko(In, static_cast<off_t>(Layout.DataOffset), SEEK_SET) != 0) return false;
  constexpr std::size_t Block = 16384;
  std::vector<std::uint8_t> From(Block * InSample);
  std::vector<std::int16_t> To(Block);
  for (std::uint64_t Left = Samples; Left > 0;) {
    if (Cancelled()) return false;
    const std::size_t Count = Left < Block ? static_cast<std::size_t>(Left) : Block;
    if (std::fread(From.data(), InSample, Count, In) != Count) return false;
    if (Eight) {
      if (!WriteAll(Fd, From.data(), Count)) return false;
    } else {
      ConvertToSigned16(From.data(), Count, Layout.Format, To.data());
      // Little-endian on every machine the clock runs on, as WAV is.
      if (!WriteAll(Fd, To.data(), Count * 2)) return false;
    }
    Left -= Count;
  }
  // On disk before the name is, so that a crash leaves no empty copy that
  // would then be played for good.
  return fsync(Fd) == 0;
}

}  // namespace

SoundFileCache::SoundFileCache(std::string Folder) : FFolder(std::move(Folder)) {}

std::string SoundFileCache::DefaultFolder(
    const std::function<std::string(const char*)>& Environment) {
  const auto Absolute = [&](const char* Name) {
    std::string Value = Environment(Name);
    return !Value.empty() && Value[0] == '/' ? Value : std::string();
  };
  if (const std::string Run = Absolute("XDG_RUNTIME_DIR"); !Run.empty()) return Run + "/zorbula/";
  if (const std::string Cache = Absolute("XDG_CACHE_HOME"); !Cache.empty())
    return Cache + "/zorbula/";
  if (const std::string Home = Absolute("HOME"); !Home.empty()) return Home + "/.cache/zorbula/";
  return {};
}

std::string SoundFileCache::PlayableFile(const std::string& Path,
                                         const std::function<bool()>& Cancelled) const {
  // Only a regular file is opened, so a fifo or a device never blocks.
  struct stat Source;
  if (stat(Path.c_str(), &Source) != 0 || !S_ISREG(Source.st_mode)) return {};
  const TFileHandle File = OpenFile(Path, "rb");
  if (!File || fstat(fileno(File.get()), &Source) != 0 || !S_ISREG(Source.st_mode)) return {};
  const auto Size = static_cast<std::uint64_t>(Source.st_size);
  const std::optional<TWavLayout> Layout = ReadWavLayout(File.get(), Size);
  if (!Layout) return {};
  if (Layout->PlaysAsIs) return Path;
  if (Size > MaxSourceBytes || FFolder.empty()) return {};

  const std::string Prefix = Hex(Fnv(Path.data(), Path.size())) + "-";
  const std::string Copy = FFolder + Prefix + Hex(StampOf(Source)) + ".wav";
  // A copy of another length is not the one written for this state.
  struct stat Made;
  if (stat(Copy.c_str(), &Made) == 0 && S_ISREG(Made.st_mode) &&
      static_cast<std::uint64_t>(Made.st_size) == 44u + CopyDataBytes(*Layout))
    return Copy;
  if (!ForceFolder(FFolder)) return {};
  chmod(FFolder.c_str(), 0700);
  RemoveStartingWith(FFolder, Prefix);
  // Written under a temporary name and renamed when complete, so that a
  // copy cut short is never played.
  std::string Temporary = Copy + ".XXXXXX";
  const int Fd = mkostemp(Temporary.data(), O_CLOEXEC);
  if (Fd < 0) return {};
  const bool Written = WriteCopy(File.get(), *Layout, Fd, Cancelled);
  const bool Closed = close(Fd) == 0;
  if (!Written || !Closed || rename(Temporary.c_str(), Copy.c_str()) != 0) {
    unlink(Temporary.c_str());
    return {};
  }
  return Copy;
}
