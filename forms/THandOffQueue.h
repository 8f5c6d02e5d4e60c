#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "forms/IUiThread.h"

class IPlatform;

// The UI thread as the other threads meet it: the work they hand over and
// wait for, and the work posted to run from the event loop. The only part
// of the program that two threads share; the thread that makes it is the
// UI thread.
class THandOffQueue : public IUiThread {
 public:
  THandOffQueue() : FUIThread(std::this_thread::get_id()) {}
  THandOffQueue(const THandOffQueue&) = delete;
  THandOffQueue& operator=(const THandOffQueue&) = delete;

  // The event loop that is woken for waiting work and watches handles; set
  // before any other thread hands work over. Without one, nothing watches
  // handles.
  void SetPlatform(IPlatform* P) { FPlatform = P; }
  // What posted work runs inside, on the UI thread: the program's error
  // handler. Without one, an error goes out to the event loop.
  void SetGuard(std::function<void(const std::function<void()>&)> Guard) {
    FGuard = std::move(Guard);
  }

  bool Synchronize(const void* Owner, const std::function<void()>& Work,
                   IWaiter* Waiter = nullptr) override;
  void CloseHandOffs(const void* Owner) override;
  void ReopenHandOffs(const void* Owner) override;
  void Post(std::function<void()> Work) override;
  bool WatchHandle(int Handle, std::function<void()> Callback) override;
  void UnwatchHandle(int Handle) override;
  // On the UI thread: runs the hand-offs and the posted work that are
  // waiting when it is called, the hand-offs first, as their workers are
  // blocked on them.
  void ProcessHandOffs();
  bool IsUIThread() const { return std::this_thread::get_id() == FUIThread; }

 private:
  struct THandOff {
    const void* Owner;
    const std::function<void()>* Work;
    IWaiter* Waiter;
    std::exception_ptr Error;
    bool Done = false;
    bool Cancelled = false;
  };

  bool RunHandOff();
  // With the lock held.
  static void Finish(THandOff& H, bool Ran);
  bool RunPosted();

  const std::thread::id FUIThread;
  IPlatform* FPlatform = nullptr;
  std::function<void(const std::function<void()>&)> FGuard;
  std::mutex FLock;
  std::condition_variable FDone;
  // A vector rather than a deque: a deque frees and allocates a block every so
  // many hand-offs, and the timer's tick is to allocate nothing.
  std::vector<THandOff*> FHandOffs;
  std::vector<const void*> FClosedOwners;
  std::vector<std::function<void()>> FPosted;
};
