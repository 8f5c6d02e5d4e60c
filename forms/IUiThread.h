#pragma once

#include <functional>

// The UI thread as the other threads of the program meet it: they hand it
// work and wait for it, and its event loop watches handles for them.
class IUiThread {
 public:
  // How a thread that hands work over waits for it, when it has a better way
  // than the UI thread's own condition: a timer's worker sleeps on its
  // clock, and learns when the work is done from an alarm that the UI thread
  // sets for the moment the worker's next wait ends, so it wakes once per
  // tick instead of twice.
  class IWaiter {
   public:
    virtual ~IWaiter() = default;
    // In the waiting thread, holding no lock: blocks until Finished has been
    // called, or returns earlier; it is called again until the work is done.
    virtual void Block() = 0;
    // In the thread that ran the work or dropped it, with the hand-off lock
    // held, so the waiter cannot return and go before this has ended. Ran:
    // the work ran to its end without an error.
    virtual void Finished(bool Ran) = 0;
  };

  virtual ~IUiThread() = default;
  // From any thread: runs Work on the UI thread and waits until it has run,
  // on the UI thread's condition or, given a Waiter, in the waiter's way.
  // An error raised by Work is raised again in the calling thread. Returns
  // false when the work was cancelled instead of run.
  virtual bool Synchronize(const void* Owner, const std::function<void()>& Work,
                           IWaiter* Waiter) = 0;
  // Drops every waiting hand-off of Owner and refuses the ones it asks for
  // later, until ReopenHandOffs; their callers return false at once.
  virtual void CloseHandOffs(const void* Owner) = 0;
  virtual void ReopenHandOffs(const void* Owner) = 0;
  // From any thread, the UI thread included: runs Work on the UI thread from
  // its event loop, once the event being handled now has returned, and never
  // inside the caller.
  virtual void Post(std::function<void()> Work) = 0;
  // On the UI thread: has the event loop run Callback whenever Handle, a
  // file descriptor, is readable, until UnwatchHandle; false where it
  // cannot.
  virtual bool WatchHandle(int Handle, std::function<void()> Callback) = 0;
  virtual void UnwatchHandle(int Handle) = 0;
};
