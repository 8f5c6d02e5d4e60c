#pragma once

// Spaces out the raises of a stay-on-top window where the window manager does
// not keep it above: at most one per interval, so that the window never
// fights another one over the top place.
class TRaiseThrottle {
 public:
  explicit TRaiseThrottle(double Interval) : FInterval(Interval) {}
  // Seconds to wait from Now (seconds on a steady clock) until a raise may
  // happen; 0 when it may happen now.
  double Delay(double Now) const;
  void Raised(double Now) {
    FLast = Now;
    FRaisedBefore = true;
  }

 private:
  double FInterval;
  double FLast = 0;
  bool FRaisedBefore = false;
};
