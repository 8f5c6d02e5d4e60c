#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Copies of the WAV files that the sound library cannot read itself (24-
// and 32-bit integers, floats, WAVE_FORMAT_EXTENSIBLE, layouts its reader
// trips over) as plain PCM: 16-bit, or 8-bit where the samples are 8-bit
// already, with the source's channels and rate. A copy is made once per
// file and made again when the file changes; it is named after the source's
// path and stamped with its device, inode, size and modification time, so
// a changed file never plays an old copy.
class SoundFileCache {
 public:
  // Folder ends with "/"; it is made, private to the user, when the first
  // copy is needed.
  explicit SoundFileCache(std::string Folder);

  // $XDG_RUNTIME_DIR/zorbula/, else $XDG_CACHE_HOME/zorbula/, else
  // $HOME/.cache/zorbula/ (only absolute folders count); empty when none is
  // known. Environment gives a variable, or empty when unset.
  static std::string DefaultFolder(const std::function<std::string(const char*)>& Environment);

  // The file the sound library plays for Path: Path itself when the library
  // reads it as it is, else a copy made now or before. Empty when Path is
  // no WAV of PCM or float samples, is larger than MaxSourceBytes, no copy
  // can be written, or Cancelled (asked between blocks of the work) says so.
  std::string PlayableFile(const std::string& Path, const std::function<bool()>& Cancelled) const;

  // Larger files are not converted: a sound file of this size is minutes
  // long, and the sound library refuses files from this size on anyway.
  static constexpr std::uint64_t MaxSourceBytes = 64u << 20;

 private:
  std::string FFolder;
};
