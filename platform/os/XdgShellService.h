#pragma once

#include "forms/IShellService.h"

// Opens files and addresses with xdg-open and starts programs, each with an
// argument vector (never through a shell) and left to run on its own.
class XdgShellService : public IShellService {
 public:
  void Open(const std::string& Target) override;
  bool Installed(const std::string& Program) override;
  bool Start(const std::vector<std::string>& Arguments) override;
};
