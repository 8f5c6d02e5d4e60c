#pragma once

#include <functional>

#include "forms/Types.h"

class TForm;

// The running program as the platform's windows meet it: the user's
// commands run inside its error handler, modal loops end when it quits, its
// cursor shows over every window, and modal forms belong to its main form.
class IUiSession {
 public:
  virtual ~IUiSession() = default;
  // Runs Action; an error it raises is shown and the program goes on.
  virtual void Guarded(const std::function<void()>& Action) = 0;
  // Whether modal loops are to end now.
  virtual bool Quitting() const = 0;
  // Other than crDefault, shows over every window instead of the controls'
  // own cursors.
  virtual TCursor Cursor() const = 0;
  virtual TForm* MainForm() const = 0;
};
