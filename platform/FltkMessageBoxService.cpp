#include "platform/FltkMessageBoxService.h"

#include <FL/fl_ask.H>

int FltkMessageBoxService::MessageBox(const std::string& Text, const std::string& Caption,
                                      unsigned Flags) {
  fl_message_title(Caption.c_str());
  if (Flags & MB_YESNO)
    return fl_choice("%s", "&Nein", "&Ja", nullptr, Text.c_str()) == 1 ? IDYES : IDNO;
  if (Flags & MB_ICONSTOP)
    fl_alert("%s", Text.c_str());
  else
    fl_message("%s", Text.c_str());
  return IDOK;
}
