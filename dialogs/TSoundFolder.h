#pragma once

#include <string>
#include <vector>

// Where the alarm sounds live: the WAV files offered for choice, and the
// file a chosen name plays from. Sounds are chosen by bare file name.
class TSoundFolder {
 public:
  // Folder ends with "/".
  explicit TSoundFolder(std::string Folder);

  // The entries whose names match "*.wav" in any letter case, whatever kind
  // of entry they are, in the order the folder lists them. A folder that
  // cannot be read lists nothing.
  std::vector<std::string> Names() const;
  // The path the named sound plays from.
  std::string PathOf(const std::string& Name) const;

 private:
  std::string FFolder;
};
