/*
 * Answers message box requests with FLTK's common dialogs, after setting their font, button text
 * and title through FLTK's global settings.
 */
#include "platform/FltkMessageBoxService.h"

#include <FL/fl_ask.H>

#include "platform/FltkStyle.h"

FltkMessageBoxService::FltkMessageBoxService(const TPlatformIdentity& Identity)
    : FIdentity(Identity) {}

// MB_YESNO is tested first and decides the buttons, so MB_ICONSTOP matters only for boxes with a
// single button, which return IDOK however they are closed.
int FltkMessageBoxService::MessageBox(const std::string& Text, const std::string& Caption,
                                      unsigned Flags) {
  const TFont DialogFont;
  fl_message_font(FltkFont(DialogFont), static_cast<Fl_Fontsize>(DialogFont.Height));
  fl_ok = FIdentity.OkButton.c_str();
  fl_message_title(Caption.c_str());
  // The second button is the one Enter presses; Esc gives the first.
  if (Flags & MB_YESNO)
    return fl_choice("%s", FIdentity.NoButton.c_str(), FIdentity.YesButton.c_str(), nullptr,
                     Text.c_str()) == 1
               ? IDYES
               : IDNO;
  if (Flags & MB_ICONSTOP)
    fl_alert("%s", Text.c_str());
  else
    fl_message("%s", Text.c_str());
  return IDOK;
}
