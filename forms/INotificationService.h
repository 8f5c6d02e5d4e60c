#pragma once

#include <string>

#include "forms/TBitmap.h"

// The desktop's notifications: a short message on screen, beside any sound.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  // Shows Summary and Body with Icon, closed by itself after Seconds;
  // nothing, and no error, where the desktop runs no notification service.
  virtual void Notify(const std::string& Summary, const std::string& Body, const TBitmap& Icon,
                      int Seconds) = 0;
};
