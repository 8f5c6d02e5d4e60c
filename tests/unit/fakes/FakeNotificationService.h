/*
 * Keeps one record per notification in order, reducing the icon to its width and height, so a test
 * can check its size but not its pixels.
 */
#pragma once

#include <string>
#include <vector>

#include "forms/INotificationService.h"

// Records the notifications the clock sends.
class FakeNotificationService : public INotificationService {
 public:
  struct TNote {
    std::string Summary, Body;
    int IconWidth, IconHeight;
    int Seconds;
  };
  void Notify(const std::string& Summary, const std::string& Body, const TBitmap& Icon,
              int Seconds) override {
    Notes.push_back({Summary, Body, Icon.Width(), Icon.Height(), Seconds});
  }
  std::vector<TNote> Notes;
};
