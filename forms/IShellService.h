#pragma once

#include <string>

// The desktop's opener: hands a file or an address to the program the user
// has chosen for it, without a shell in between. Returns at once and reports
// nothing; the opened program runs on its own.
class IShellService {
 public:
  virtual ~IShellService() = default;
  virtual void Open(const std::string& Target) = 0;
};
