#pragma once

#include "forms/Types.h"

// The application-wide cursor: other than crDefault, it shows over every
// window of the program instead of the controls' own cursors. The
// application keeps it; forms that change it are handed it.
class IApplicationCursor {
 public:
  virtual ~IApplicationCursor() = default;
  virtual TCursor Cursor() const = 0;
  virtual void SetCursor(TCursor C) = 0;
};
