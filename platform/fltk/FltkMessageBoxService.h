#pragma once

#include <functional>

#include "forms/IMessageBoxService.h"
#include "forms/IUiSession.h"
#include "forms/Types.h"
#include "platform/fltk/TPlatformIdentity.h"

// Message boxes in the dialogs' font, with the identity's button words,
// centred over the modal dialog that is up or else on the primary monitor.
// Enter answers with Ja (or OK), Esc with Nein where there is one. Their
// loop keeps serving other events, and ends with the cancelling answer when
// the program is on its way out.
class FltkMessageBoxService : public IMessageBoxService {
 public:
  // PrimaryMonitor gives the primary monitor's area on the screen;
  // DisplayReady opens the display where it is not open yet, false where
  // there is none: the box's text then goes to stderr and the box gives
  // the cancelling answer.
  FltkMessageBoxService(const TPlatformIdentity& Identity, std::function<TRect()> PrimaryMonitor,
                        std::function<bool(const char*)> DisplayReady);
  // The session whose end cancels the boxes; none before the program has one.
  void SetSession(const IUiSession* Session) { FSession = Session; }
  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;

 private:
  // The area a new box is centred on.
  TRect Anchor() const;

  const TPlatformIdentity& FIdentity;
  std::function<TRect()> FPrimaryMonitor;
  std::function<bool(const char*)> FDisplayReady;
  const IUiSession* FSession = nullptr;
};
