#pragma once

#include "forms/IShellService.h"

// Opens files and addresses with xdg-open, started with an argument vector
// (never through a shell) and left to run on its own.
class XdgShellService : public IShellService {
 public:
  void Open(const std::string& Target) override;
};
