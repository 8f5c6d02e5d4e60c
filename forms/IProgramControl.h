#pragma once

#include <functional>

// The program's run as its main window meets it: a step whose error is
// shown by the general error handler while the program goes on, and the end
// of the program. The application gives it; the window is handed it.
class IProgramControl {
 public:
  virtual ~IProgramControl() = default;
  // Runs Action; an error it raises is shown in a message box and goes no
  // further.
  virtual void Guarded(const std::function<void()>& Action) = 0;
  // Ends the event loop, and with it the program.
  virtual void Terminate() = 0;
};
