/*
 * Counts the uses of each window and, when the count reaches 0, notes the serial below which its
 * errors are still ignored, until Prune removes the entry.
 */
#include "platform/x11/X11ForeignWindows.h"

#include <algorithm>

X11ForeignWindows::TEntry* X11ForeignWindows::Find(unsigned long Window) {
  for (TEntry& E : FEntries)
    if (E.Window == Window) return &E;
  return nullptr;
}

void X11ForeignWindows::Use(unsigned long Window) {
  if (!Window) return;
  if (TEntry* E = Find(Window))
    ++E->Uses;
  else
    FEntries.push_back({Window, 1, 0});
}

void X11ForeignWindows::LetGo(unsigned long Window, unsigned long NextSerial) {
  TEntry* E = Find(Window);
  if (!E || E->Uses == 0) return;
  if (--E->Uses == 0) E->Until = NextSerial;
}

bool X11ForeignWindows::Ignores(unsigned long Window, unsigned long ErrorSerial) const {
  return std::any_of(FEntries.begin(), FEntries.end(), [&](const TEntry& E) {
    // After LetGo with NextSerial 120, an error of request 119 is ignored and one of request 120
    // is not.
    return E.Window == Window && (E.Uses > 0 || ErrorSerial < E.Until);
  });
}

void X11ForeignWindows::Prune(unsigned long Processed) {
  std::erase_if(FEntries, [&](const TEntry& E) { return E.Uses == 0 && E.Until <= Processed; });
}
