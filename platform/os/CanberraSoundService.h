#pragma once

#include <memory>
#include <string>

#include "forms/ISoundService.h"

struct ca_context;

// Sound through libcanberra, the desktop's event-sound library, which reaches
// PulseAudio, PipeWire or ALSA. The library is loaded when the first sound
// plays, so that a clock that never rings does not carry it.
class CanberraSoundService : public ISoundService {
 public:
  CanberraSoundService();
  CanberraSoundService(const CanberraSoundService&) = delete;
  CanberraSoundService& operator=(const CanberraSoundService&) = delete;
  ~CanberraSoundService() override;

  void PlaySoundAsync(const std::string& Path) override;

 private:
  bool Load();
  int Play(const char* Key, const std::string& Value);

  // The library's functions, found when it is loaded.
  struct TApi;

  bool FLoadTried = false;
  void* FLibrary = nullptr;
  std::unique_ptr<TApi> FApi;
  ca_context* FContext = nullptr;
};
