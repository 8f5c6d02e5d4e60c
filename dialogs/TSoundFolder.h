#pragma once

#include <string>
#include <vector>

// Where the alarm sounds live: the WAV files offered for choice, and the
// file a chosen name plays from. Sounds are chosen by bare file name. A
// portable copy has one folder, an installed copy the user's own before the
// installed one: a user's file hides an installed file of the same name.
class TSoundFolder {
 public:
  // Each folder ends with "/"; there is at least one.
  explicit TSoundFolder(std::vector<std::string> Folders);

  // The entries whose names match "*.wav" in any letter case, whatever kind
  // of entry they are, folder by folder in the order each lists them, less
  // the names an earlier folder already gave in any letter case. A folder
  // that cannot be read lists nothing.
  std::vector<std::string> Names() const;
  // The path the named sound plays from: in the first folder that has an
  // entry of that name, else in the first folder.
  std::string PathOf(const std::string& Name) const;

 private:
  std::vector<std::string> FFolders;
};
