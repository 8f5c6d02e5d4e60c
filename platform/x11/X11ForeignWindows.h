#pragma once

#include <cstddef>
#include <vector>

// The windows whose X errors are no fault of ours: another program's windows
// (a panel, a tray, its socket) and ours while we live inside them. X may
// destroy any of them with that program, and requests still under way then
// fail. A window counts while in use, and once let go until the server has
// dealt with every request sent before then; so the list holds what is in
// use and what was let go less than a round trip ago, however often the
// clock docks.
class X11ForeignWindows {
 public:
  // Window and request serials as Xlib counts them (XID, unsigned long).
  void Use(unsigned long Window);
  // One use of Window ends; errors of requests before NextSerial still count.
  void LetGo(unsigned long Window, unsigned long NextSerial);
  bool Ignores(unsigned long Window, unsigned long ErrorSerial) const;
  // The server has dealt with every request up to Processed: what was let go
  // before then can raise no more errors.
  void Prune(unsigned long Processed);
  std::size_t Size() const { return FEntries.size(); }

 private:
  struct TEntry {
    unsigned long Window;
    int Uses;
    // Requests from this serial on are no longer about the window we knew.
    unsigned long Until;
  };
  TEntry* Find(unsigned long Window);
  std::vector<TEntry> FEntries;
};
