#pragma once

#include <string>
#include <vector>

#include "forms/IMessageBoxService.h"

// Records message boxes and answers each with a preset result.
class FakeMessageBoxService : public IMessageBoxService {
 public:
  struct Box {
    std::string Text;
    std::string Caption;
    unsigned Flags;
  };
  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override {
    Boxes.push_back({Text, Caption, Flags});
    return Answer;
  }
  std::vector<Box> Boxes;
  int Answer = IDOK;
};
