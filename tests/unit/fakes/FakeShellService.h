/*
 * Keeps opened targets and started command lines in lists without running anything.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "forms/IShellService.h"

// Records what was opened and started; Programs are the ones "installed".
class FakeShellService : public IShellService {
 public:
  void Open(const std::string& Target) override { Opened.push_back(Target); }
  bool Installed(const std::string& Program) override { return Programs.count(Program) > 0; }
  bool Start(const std::vector<std::string>& Arguments) override {
    // The first argument is the program name. An empty list or a name not in Programs gives false
    // and leaves Started as it was.
    if (Arguments.empty() || !Installed(Arguments[0])) return false;
    Started.push_back(Arguments);
    return true;
  }

  std::set<std::string> Programs;
  std::vector<std::string> Opened;
  std::vector<std::vector<std::string>> Started;
};
