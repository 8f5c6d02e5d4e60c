#pragma once

#include <stdexcept>
#include <string>

// The base of every error the program raises itself; the application's error
// handler shows its message and the program goes on.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
  std::string Message() const { return what(); }
};
