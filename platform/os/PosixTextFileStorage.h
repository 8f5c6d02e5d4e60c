#pragma once

#include "forms/ITextFileStorage.h"

// Text files on disk. A replacement writes a temporary file beside the
// original and renames it over the original: through a symlink to the
// link's target, keeping the file's owner and mode, and only where the user
// may write the file itself. Where the folder takes no new file, the file is
// written in place, and put back as it was if that fails part-way. Names
// that are no regular file (a FIFO, a device, a link to nowhere) read as
// missing, never block, and are never replaced.
class PosixTextFileStorage : public ITextFileStorage {
 public:
  std::string Read(const std::string& FileName) const override;
  bool Replace(const std::string& FileName,
               const std::function<void(std::string& Text)>& Change) override;
  // Temporary files young enough to belong to a replacement still under way
  // are left alone.
  void RemoveStaleTemporaries(const std::string& FileName) override;
};
