#pragma once

#include <string>

// The desktop's file save dialog. It opens in the current working folder
// with FileName proposed, asks nothing about existing files, and returns
// false when the user cancels; otherwise FileName is the chosen path.
class ISaveDialogService {
 public:
  virtual ~ISaveDialogService() = default;
  virtual bool Execute(std::string& FileName) = 0;
};
