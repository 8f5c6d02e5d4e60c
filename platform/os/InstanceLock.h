#pragma once

#include <string>

// One clock per Wayland display: a lock on a file in the user's runtime
// folder, held for the program's life. Both the layer surface and the X11
// window take it, so that a second start with either finds the first
// without asking an X server.
class InstanceLock {
 public:
  enum class TResult {
    // This program holds it now.
    Taken,
    // Another program holds it: a clock runs on this display.
    Held,
    // No runtime folder, or the file cannot be opened: nothing is known.
    Unavailable,
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // The lock file for WaylandDisplay (a name in RuntimeFolder, or an absolute
  // socket path) in RuntimeFolder; empty where RuntimeFolder is not an
  // absolute path.
  static std::string PathFor(const std::string& RuntimeFolder, const std::string& WaylandDisplay);
  TResult Take(const std::string& Path);

 private:
  int FHandle = -1;
};
