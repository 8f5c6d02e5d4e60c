#pragma once

#include <string>

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Modal message boxes; events (and the timer's ticks) go on while one is open.
class IMessageBoxService {
 public:
  virtual ~IMessageBoxService() = default;
  virtual int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) = 0;
};
