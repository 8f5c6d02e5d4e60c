#pragma once

#include <string>
#include <string_view>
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
  // The path the named sound plays from: the folders' entry that IndexOf
  // picks for the name, else the name in the first folder, where it is
  // missing. A name that is no bare file name (empty, ".", ".." or with a
  // folder part) gives the first folder itself: like a missing file, it
  // plays the desktop's default sound, and it never reaches a file outside.
  std::string PathOf(const std::string& Name) const;
  // Which of Names the stored sound Name is: the one of exactly that name,
  // else the first that matches it in any letter case; -1 for none. The
  // dialog selects by it and PathOf plays by it, so that both agree.
  static int IndexOf(const std::vector<std::string>& Names, std::string_view Name);

 private:
  struct TEntry {
    std::size_t Folder;
    std::string Name;
  };
  // Every entry of the folders, with the names an earlier folder gave left
  // out as Names() leaves them out.
  std::vector<TEntry> Entries() const;

  std::vector<std::string> FFolders;
};
