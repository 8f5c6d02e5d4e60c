#pragma once

#include "forms/ISaveDialogService.h"
#include "forms/IUiSession.h"
#include "platform/fltk/TPlatformIdentity.h"

// FLTK's file chooser in its save form: any file name may be typed, and an
// existing one is accepted without a question of its own. Its rows are laid
// out for the texts it shows, in the user's language and at the scale.
class FltkSaveDialogService : public ISaveDialogService {
 public:
  // The chooser closes, as cancelled, when the session, if any, quits.
  FltkSaveDialogService(const TPlatformIdentity& Identity, const IUiSession* Session)
      : FIdentity(Identity), FSession(Session) {}
  bool Execute(std::string& FileName) override;

 private:
  const TPlatformIdentity& FIdentity;
  const IUiSession* const FSession;
};
