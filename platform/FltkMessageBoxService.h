#pragma once

#include "forms/IMessageBoxService.h"

// Message boxes with FLTK's dialogs; their loop keeps serving other events.
class FltkMessageBoxService : public IMessageBoxService {
 public:
  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;
};
