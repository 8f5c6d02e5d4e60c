#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "forms/ISoundService.h"
#include "platform/os/SoundFileCache.h"

struct ca_context;

// Sound through libcanberra, the desktop's event-sound library, which reaches
// PulseAudio, PipeWire or ALSA. The library is loaded when the first sound
// plays, so that a clock that never rings does not carry it.
//
// A sound is prepared and started on a thread of its own, begun with the
// first sound: a file the library cannot read is first converted (see
// SoundFileCache), which for a long sound takes a while, and the UI thread
// never waits for it. The newest request wins: it stops the sound playing
// and cuts short a conversion still under way.
class CanberraSoundService : public ISoundService {
 public:
  CanberraSoundService();
  CanberraSoundService(const CanberraSoundService&) = delete;
  CanberraSoundService& operator=(const CanberraSoundService&) = delete;
  ~CanberraSoundService() override;

  void PlaySoundAsync(const std::string& Path) override;

 private:
  void Run();
  // Plays Path, or the default sound; Generation is the request's.
  void Start(const std::string& Path, unsigned Generation);
  bool Superseded(unsigned Generation);
  bool Load();
  int Play(const char* Key, const std::string& Value);

  // The library's functions, found when it is loaded.
  struct TApi;

  const SoundFileCache FCache;
  // The worker's alone.
  bool FLoadTried = false;
  void* FLibrary = nullptr;
  std::unique_ptr<TApi> FApi;
  ca_context* FContext = nullptr;

  // Shared with the worker, under FLock.
  std::mutex FLock;
  std::condition_variable FWake;
  std::optional<std::string> FPending;
  unsigned FGeneration = 0;
  bool FStop = false;
  std::thread FWorker;
};
