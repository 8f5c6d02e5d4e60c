#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/IPlatform.h"

// Runs a callback on the UI thread when a file is replaced, written,
// created, removed or given other attributes. The file's folder is watched,
// not the file: tools that change a file such as the system's time zone put a
// new one in place by renaming it over the old (ln -sfn, timedatectl), which
// a watch on the old file would never see. Where the name is a symbolic
// link, the file it leads to is watched the same way in its own folder, as a
// tzdata upgrade rewrites or replaces the zone file the link names; the
// watch moves along when the link is turned. Costs nothing while the folders
// stay as they are.
class InotifyFileWatch {
 public:
  // Watches Path, a file name with its folder, through the platform's event
  // loop. Where the folder or the loop cannot be watched, nothing is.
  InotifyFileWatch(IPlatform& Platform, const std::string& Path, std::function<void()> Changed);
  ~InotifyFileWatch();
  InotifyFileWatch(const InotifyFileWatch&) = delete;
  InotifyFileWatch& operator=(const InotifyFileWatch&) = delete;

  bool Watching() const { return FHandle >= 0; }

  // The names along a chain of links that are watched at most, the file's
  // own included: a longer chain, or a loop, is followed no further.
  static constexpr std::size_t MaxNames = 8;

 private:
  // A name in a watched folder.
  struct TName {
    int Folder;
    std::string Name;
  };

  // Reads the events waiting and runs the callback once if any of them
  // concerns a watched name.
  void EventsWaiting();
  bool Concerns(int Folder, const char* Name) const;
  // Watches the names the chain of links from FPath passes now, and stops
  // watching folders none of them lies in.
  void Follow();

  IPlatform& FPlatform;
  std::string FPath;
  std::function<void()> FChanged;
  int FHandle = -1;
  // FPath's own name first.
  std::vector<TName> FNames;
};
