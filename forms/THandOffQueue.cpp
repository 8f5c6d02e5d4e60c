#include "forms/THandOffQueue.h"

#include <algorithm>
#include <utility>

#include "forms/IPlatform.h"

bool THandOffQueue::Synchronize(const void* Owner, const std::function<void()>& Work,
                                IWaiter* Waiter) {
  if (IsUIThread()) {
    Work();
    if (Waiter) {
      std::lock_guard<std::mutex> Lock(FLock);
      Waiter->Finished(true);
    }
    return true;
  }
  THandOff H{Owner, &Work, Waiter, nullptr};
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (std::find(FClosedOwners.begin(), FClosedOwners.end(), Owner) != FClosedOwners.end())
      return false;
    FHandOffs.push_back(&H);
  }
  if (FPlatform) FPlatform->Wake();
  if (Waiter) {
    for (;;) {
      {
        std::lock_guard<std::mutex> Lock(FLock);
        if (H.Done) break;
      }
      Waiter->Block();
    }
  } else {
    std::unique_lock<std::mutex> Lock(FLock);
    FDone.wait(Lock, [&H] { return H.Done; });
  }
  if (H.Error) std::rethrow_exception(H.Error);
  return !H.Cancelled;
}

void THandOffQueue::Finish(THandOff& H, bool Ran) {
  H.Done = true;
  if (H.Waiter) H.Waiter->Finished(Ran);
}

void THandOffQueue::CloseHandOffs(const void* Owner) {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FClosedOwners.push_back(Owner);
    for (auto It = FHandOffs.begin(); It != FHandOffs.end();) {
      if ((*It)->Owner == Owner) {
        (*It)->Cancelled = true;
        Finish(**It, false);
        It = FHandOffs.erase(It);
      } else {
        ++It;
      }
    }
  }
  FDone.notify_all();
}

void THandOffQueue::ReopenHandOffs(const void* Owner) {
  std::lock_guard<std::mutex> Lock(FLock);
  const auto It = std::find(FClosedOwners.begin(), FClosedOwners.end(), Owner);
  if (It != FClosedOwners.end()) FClosedOwners.erase(It);
}

void THandOffQueue::Post(std::function<void()> Work) {
  {
    std::lock_guard<std::mutex> Lock(FLock);
    FPosted.push_back(std::move(Work));
  }
  if (FPlatform) FPlatform->Wake();
}

bool THandOffQueue::WatchHandle(int Handle, std::function<void()> Callback) {
  return FPlatform && FPlatform->WatchHandle(Handle, std::move(Callback));
}

void THandOffQueue::UnwatchHandle(int Handle) {
  if (FPlatform) FPlatform->UnwatchHandle(Handle);
}

void THandOffQueue::ProcessHandOffs() {
  // Only what is waiting now: whatever arrives meanwhile has woken the
  // event loop for itself and runs on its next round. So one round meets at
  // most one tick of a timer, however long the tick took. Posted work may
  // open a modal window whose loop comes back here; each step takes one item
  // off a queue under the lock, so that is safe.
  size_t HandOffs, Posted;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    HandOffs = FHandOffs.size();
    Posted = FPosted.size();
  }
  while (HandOffs-- > 0 && RunHandOff()) {
  }
  while (Posted-- > 0 && RunPosted()) {
  }
}

bool THandOffQueue::RunHandOff() {
  THandOff* H;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (FHandOffs.empty()) return false;
    H = FHandOffs.front();
    FHandOffs.erase(FHandOffs.begin());
  }
  std::exception_ptr Error;
  try {
    (*H->Work)();
  } catch (...) {
    Error = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> Lock(FLock);
    // Moved, so that the worker holds the only reference to the error and
    // the two threads never release it concurrently.
    const bool Ran = !Error;
    H->Error = std::move(Error);
    Finish(*H, Ran);
  }
  FDone.notify_all();
  return true;
}

bool THandOffQueue::RunPosted() {
  std::function<void()> Work;
  {
    std::lock_guard<std::mutex> Lock(FLock);
    if (FPosted.empty()) return false;
    Work = std::move(FPosted.front());
    FPosted.erase(FPosted.begin());
  }
  if (FGuard)
    FGuard(Work);
  else
    Work();
  return true;
}
