#pragma once

#include <functional>
#include <string>

#include "forms/IPlatform.h"

// Runs a callback on the UI thread when a file is replaced, written,
// created, removed or given other attributes. The file's folder is watched,
// not the file: tools that change a file such as the system's time zone put a
// new one in place by renaming it over the old (ln -sfn, timedatectl), which
// a watch on the old file would never see. Costs nothing while the folder
// stays as it is.
class InotifyFileWatch {
 public:
  // Watches Path, a file name with its folder, through the platform's event
  // loop. Where the folder or the loop cannot be watched, nothing is.
  InotifyFileWatch(IPlatform& Platform, const std::string& Path, std::function<void()> Changed);
  ~InotifyFileWatch();
  InotifyFileWatch(const InotifyFileWatch&) = delete;
  InotifyFileWatch& operator=(const InotifyFileWatch&) = delete;

  bool Watching() const { return FHandle >= 0; }

 private:
  // Reads the events waiting and runs the callback once if any of them
  // concerns the file.
  void EventsWaiting();

  IPlatform& FPlatform;
  std::string FName;
  std::function<void()> FChanged;
  int FHandle = -1;
};
