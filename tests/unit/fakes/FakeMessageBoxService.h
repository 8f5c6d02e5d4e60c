#pragma once

#include <functional>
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
    if (WhileShown) WhileShown();
    return Answer;
  }
  std::vector<Box> Boxes;
  int Answer = IDOK;
  // Runs while a box is up, as events do in a real message box's loop.
  std::function<void()> WhileShown;
};
