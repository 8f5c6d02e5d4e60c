#pragma once

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "FakePlatform.h"

// A fake platform whose wake-up calls from a timer's worker can be waited
// for, so that a test plays the UI thread's event loop and runs each
// hand-off itself. With WatchesHandles it also watches handles, as the real
// loop does, and a test's loop runs their callbacks when they are readable.
class TickPlatform : public FakePlatform {
 public:
  explicit TickPlatform(bool WatchesHandles = false) : FWatchesHandles(WatchesHandles) {}
  ~TickPlatform() override { EndApplication(); }

  bool WatchHandle(int Handle, std::function<void()> Callback) override {
    if (!FWatchesHandles) return false;
    FWatched[Handle] = std::move(Callback);
    return true;
  }
  void UnwatchHandle(int Handle) override { FWatched.erase(Handle); }
  // How many ticks have run, where a watched handle's callback may run one
  // or none; unset, every callback counts as one.
  std::function<int()> TickCount;
  // How many times a watched handle's callback has run.
  int HandleRuns = 0;

  void Wake() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    ++FWakes;
    FWoken.notify_all();
  }

  // Waits until a worker has handed something over since the last call.
  // The timeout only keeps a broken timer from hanging the test.
  bool WaitForHandOff(std::chrono::milliseconds Timeout = std::chrono::seconds(10)) {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FWoken.wait_for(Lock, Timeout, [this] { return FWakes > FSeen; })) return false;
    FSeen = FWakes;
    return true;
  }

  // Waits for a hand-off, or for a watched handle's callback that runs a
  // tick, and runs it, as the event loop would.
  bool RunHandOff(std::chrono::milliseconds Timeout = std::chrono::seconds(10)) {
    const auto End = std::chrono::steady_clock::now() + Timeout;
    for (;;) {
      if (WaitForHandOff(FWatched.empty() ? Timeout : std::chrono::milliseconds(0))) {
        HandOffs.ProcessHandOffs();
        return true;
      }
      if (RunReadyHandle()) return true;
      if (std::chrono::steady_clock::now() > End) return false;
      if (!FWatched.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // True when nothing is handed over, and no watched handle becomes
  // readable, for the whole of Window.
  bool QuietFor(std::chrono::milliseconds Window) {
    if (FWatched.empty()) return !WaitForHandOff(Window);
    const auto End = std::chrono::steady_clock::now() + Window;
    do {
      if (WaitForHandOff(std::chrono::milliseconds(1)) || ReadyHandle() >= 0) return false;
    } while (std::chrono::steady_clock::now() <= End);
    return true;
  }

 private:
  int ReadyHandle() const {
    for (const auto& [Handle, Callback] : FWatched) {
      pollfd Fd{Handle, POLLIN, 0};
      if (poll(&Fd, 1, 0) > 0) return Handle;
    }
    return -1;
  }
  // Runs the callback of a readable handle; true when that ran a tick.
  bool RunReadyHandle() {
    const int Handle = ReadyHandle();
    if (Handle < 0) return false;
    const int Before = TickCount ? TickCount() : 0;
    const std::function<void()> Callback = FWatched[Handle];
    ++HandleRuns;
    Callback();
    return !TickCount || TickCount() != Before;
  }

  const bool FWatchesHandles;
  std::map<int, std::function<void()>> FWatched;
  std::mutex FMutex;
  std::condition_variable FWoken;
  int FWakes = 0;
  int FSeen = 0;
};

// Polls a condition that a worker thread will make true; false after Timeout.
template <class TCondition>
bool Eventually(TCondition Condition,
                std::chrono::milliseconds Timeout = std::chrono::seconds(10)) {
  const auto End = std::chrono::steady_clock::now() + Timeout;
  while (!Condition()) {
    if (std::chrono::steady_clock::now() > End) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
