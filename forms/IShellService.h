#pragma once

#include <string>
#include <vector>

// The desktop's opener and program starter, without a shell in between. Both
// return at once; the started program runs on its own and the clock never
// waits for it.
class IShellService {
 public:
  virtual ~IShellService() = default;
  // Hands a file or an address to the program the user has chosen for it.
  // Reports nothing.
  virtual void Open(const std::string& Target) = 0;
  // Whether a program of this name is on the search path.
  virtual bool Installed(const std::string& Program) = 0;
  // Starts Arguments[0], found on the search path, with the whole vector as
  // its arguments. False when it could not be started.
  virtual bool Start(const std::vector<std::string>& Arguments) = 0;
};
