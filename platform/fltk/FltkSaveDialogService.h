#pragma once

#include "forms/ISaveDialogService.h"
#include "platform/fltk/TPlatformIdentity.h"

// FLTK's file chooser in its save form: any file name may be typed, and an
// existing one is accepted without a question of its own. Its rows are laid
// out for the texts it shows, in the user's language and at the scale.
class FltkSaveDialogService : public ISaveDialogService {
 public:
  explicit FltkSaveDialogService(const TPlatformIdentity& Identity) : FIdentity(Identity) {}
  bool Execute(std::string& FileName) override;

 private:
  const TPlatformIdentity& FIdentity;
};
