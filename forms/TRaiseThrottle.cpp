/*
 * Works out the wait since the last raise: interval 2, raised at 10, asked at 11 gives 1.
 */
#include "forms/TRaiseThrottle.h"

#include <algorithm>

double TRaiseThrottle::Delay(double Now) const {
  if (!FRaisedBefore) return 0;
  return std::max(0.0, FLast + FInterval - Now);
}
