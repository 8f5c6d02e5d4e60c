#include "platform/dbus/DbusMenuLabel.h"

std::string DbusMenuLabel(std::string_view Caption) {
  std::string R;
  R.reserve(Caption.size() + 2);
  for (size_t I = 0; I < Caption.size(); ++I) {
    const char C = Caption[I];
    const bool Last = I + 1 == Caption.size();
    if (C == '_') {
      R += "__";
    } else if (C != '&' || Last) {
      R += C;
    } else if (Caption[I + 1] == '&') {
      R += '&';
      ++I;
    } else {
      // Both menus hide every further single mark and take the first as the
      // key, so each one maps to its counterpart.
      R += '_';
    }
  }
  return R;
}
