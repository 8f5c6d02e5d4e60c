#pragma once

#include <string>

// Plays event sounds one at a time.
class ISoundService {
 public:
  virtual ~ISoundService() = default;
  // Returns at once and plays the file once, stopping a sound still playing.
  // A file that is missing, empty, a folder or no playable WAV plays the
  // desktop's default alarm sound instead.
  virtual void PlaySoundAsync(const std::string& Path) = 0;
};
