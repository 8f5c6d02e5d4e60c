#pragma once

#include "forms/IMessageBoxService.h"
#include "platform/TPlatformIdentity.h"

// Message boxes with FLTK's dialogs, in the dialogs' font; their loop keeps
// serving other events. Enter answers with Ja (or OK), Esc with Nein.
class FltkMessageBoxService : public IMessageBoxService {
 public:
  explicit FltkMessageBoxService(const TPlatformIdentity& Identity);
  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;

 private:
  const TPlatformIdentity& FIdentity;
};
