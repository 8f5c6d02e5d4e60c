#include "platform/os/CanberraSoundService.h"

#include <canberra.h>
#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

namespace {

// Every sound of the program plays under one id, so that the next one
// replaces it.
constexpr unsigned SoundId = 1;
// The desktop's default alarm sound: the sound theme's alarm, or its bell
// where a theme has no alarm.
constexpr const char* DefaultSound = "alarm-clock-elapsed";
constexpr const char* FallbackSound = "bell";

// ALSA writes its errors to stderr (on a machine without a sound card, at
// every sound canberra tries there); the clock's output stays clean.
using TAlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  void* Alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!Alsa) return;
  using TSetHandler = int (*)(TAlsaErrorHandler);
  if (auto Set = reinterpret_cast<TSetHandler>(dlsym(Alsa, "snd_lib_error_set_handler")))
    Set(IgnoreAlsaError);
  // Stays loaded: the handler is ALSA's from now on.
}

template <class T>
bool Resolve(void* Library, const char* Name, T& Function) {
  Function = reinterpret_cast<T>(dlsym(Library, Name));
  return Function != nullptr;
}

}  // namespace

struct CanberraSoundService::TApi {
  decltype(&ca_context_create) ContextCreate = nullptr;
  decltype(&ca_context_destroy) ContextDestroy = nullptr;
  decltype(&ca_context_cancel) ContextCancel = nullptr;
  decltype(&ca_context_play_full) ContextPlayFull = nullptr;
  decltype(&ca_proplist_create) ProplistCreate = nullptr;
  decltype(&ca_proplist_destroy) ProplistDestroy = nullptr;
  decltype(&ca_proplist_sets) ProplistSets = nullptr;
};

CanberraSoundService::CanberraSoundService()
    : FCache(SoundFileCache::DefaultFolder([](const char* Name) {
        const char* Value = std::getenv(Name);
        return std::string(Value ? Value : "");
      })),
      FApi(std::make_unique<TApi>()) {}

CanberraSoundService::~CanberraSoundService() {
  {
    const std::lock_guard Guard(FLock);
    FStop = true;
  }
  FWake.notify_one();
  if (FWorker.joinable()) FWorker.join();
  if (FContext) FApi->ContextDestroy(FContext);
  if (FLibrary) dlclose(FLibrary);
}

bool CanberraSoundService::Load() {
  if (FLoadTried) return FContext != nullptr;
  FLoadTried = true;
  FLibrary = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
  if (!FLibrary) return false;
  TApi& A = *FApi;
  const bool Found = Resolve(FLibrary, "ca_context_create", A.ContextCreate) &&
                     Resolve(FLibrary, "ca_context_destroy", A.ContextDestroy) &&
                     Resolve(FLibrary, "ca_context_cancel", A.ContextCancel) &&
                     Resolve(FLibrary, "ca_context_play_full", A.ContextPlayFull) &&
                     Resolve(FLibrary, "ca_proplist_create", A.ProplistCreate) &&
                     Resolve(FLibrary, "ca_proplist_destroy", A.ProplistDestroy) &&
                     Resolve(FLibrary, "ca_proplist_sets", A.ProplistSets);
  SilenceAlsa();
  if (!Found || A.ContextCreate(&FContext) != CA_SUCCESS) FContext = nullptr;
  return FContext != nullptr;
}

int CanberraSoundService::Play(const char* Key, const std::string& Value) {
  ca_proplist* Properties = nullptr;
  if (FApi->ProplistCreate(&Properties) != CA_SUCCESS) return CA_ERROR_OOM;
  FApi->ProplistSets(Properties, Key, Value.c_str());
  FApi->ProplistSets(Properties, CA_PROP_MEDIA_ROLE, "event");
  // Played straight from the file; the server's sample cache would keep an
  // alarm sound in memory all day.
  FApi->ProplistSets(Properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
  const int Result = FApi->ContextPlayFull(FContext, SoundId, Properties, nullptr, nullptr);
  FApi->ProplistDestroy(Properties);
  return Result;
}

void CanberraSoundService::PlaySoundAsync(const std::string& Path) {
  {
    const std::lock_guard Guard(FLock);
    FPending = Path;
    ++FGeneration;
    // A system out of threads plays nothing, and the clock goes on; a later
    // sound tries again.
    if (!FWorker.joinable()) try {
        FWorker = std::thread(&CanberraSoundService::Run, this);
      } catch (const std::system_error&) {
        FPending.reset();
      }
  }
  FWake.notify_one();
}

bool CanberraSoundService::Superseded(unsigned Generation) {
  const std::lock_guard Guard(FLock);
  return FStop || Generation != FGeneration;
}

void CanberraSoundService::Run() {
  std::unique_lock Guard(FLock);
  for (;;) {
    FWake.wait(Guard, [this] { return FStop || FPending; });
    if (FStop) return;
    const std::string Path = std::move(*FPending);
    FPending.reset();
    const unsigned Generation = FGeneration;
    Guard.unlock();
    Start(Path, Generation);
    Guard.lock();
  }
}

void CanberraSoundService::Start(const std::string& Path, unsigned Generation) {
  if (!Load()) return;
  FApi->ContextCancel(FContext, SoundId);
  // canberra reports a missing file and a missing sound device alike, so the
  // file is judged here; one it cannot play after all gets the default too.
  const std::string File =
      FCache.PlayableFile(Path, [this, Generation] { return Superseded(Generation); });
  if (Superseded(Generation)) return;
  if (!File.empty() && Play(CA_PROP_MEDIA_FILENAME, File) == CA_SUCCESS) return;
  if (Play(CA_PROP_EVENT_ID, DefaultSound) == CA_ERROR_NOTFOUND)
    Play(CA_PROP_EVENT_ID, FallbackSound);
}
