#pragma once

#include <string>
#include <vector>

#include "forms/ISoundService.h"

// Records every sound asked for, in order; the last one is what plays.
class FakeSoundService : public ISoundService {
 public:
  void PlaySoundAsync(const std::string& Path) override { Played.push_back(Path); }
  std::vector<std::string> Played;
};
