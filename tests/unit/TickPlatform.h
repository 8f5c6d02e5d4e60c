#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "FakePlatform.h"

// A fake platform whose wake-up calls from a timer's worker can be waited
// for, so that a test plays the UI thread's event loop and runs each
// hand-off itself.
class TickPlatform : public FakePlatform {
 public:
  ~TickPlatform() override { EndApplication(); }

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

  // Waits for a hand-off and runs what is waiting, as the event loop would.
  bool RunHandOff(std::chrono::milliseconds Timeout = std::chrono::seconds(10)) {
    if (!WaitForHandOff(Timeout)) return false;
    Application->ProcessHandOffs();
    return true;
  }

  // True when nothing is handed over for the whole of Window.
  bool QuietFor(std::chrono::milliseconds Window) { return !WaitForHandOff(Window); }

 private:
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
