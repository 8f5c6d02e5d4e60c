#pragma once

#include "forms/Types.h"

using TWindowHandle = unsigned long;

// The platform's window behind one form. The form is the model; it tells its
// host what changed, and the host feeds user input back into the form.
class IWindowHost {
 public:
  virtual ~IWindowHost() = default;
  virtual TWindowHandle Handle() const = 0;
  virtual void UpdateBounds() = 0;
  virtual void UpdateVisible() = 0;
  // Border style or form style (stay on top) changed.
  virtual void UpdateStyle() = 0;
  virtual void UpdateCaption() = 0;
  // R is in window coordinates, frame included.
  virtual void Invalidate(const TRect& R) = 0;
  // Puts what is invalid on the screen now.
  virtual void Flush() = 0;
  virtual void BringToTop() = 0;
  // Runs events until the form's modal result is set or the form is hidden.
  virtual void RunModal() = 0;
};
