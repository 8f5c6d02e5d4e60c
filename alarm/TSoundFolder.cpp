/*
 * Lists the sound folders and turns a sound's name into the path it plays from. Entries reads the
 * folders afresh at each call, so a file added or removed counts at once. Names keeps the WAV
 * names of that list, while PathOf searches all of it through IndexOf.
 */
#include "alarm/TSoundFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "forms/SysUtils.h"

namespace {

bool IsWavName(std::string_view Name) {
  constexpr std::string_view Extension = ".wav";
  return Name.size() >= Extension.size() &&
         SameText(Name.substr(Name.size() - Extension.size()), Extension);
}

// A name that stands for an entry of the folder itself, and for nothing
// above or below it.
bool IsBareName(std::string_view Name) {
  // The length 2 puts the NUL into the set; without it the text would end after the slash.
  return !Name.empty() && Name != "." && Name != ".." &&
         Name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

TSoundFolder::TSoundFolder(std::vector<std::string> Folders) : FFolders(std::move(Folders)) {}

std::vector<TSoundFolder::TEntry> TSoundFolder::Entries() const {
  std::vector<TEntry> Result;
  for (std::size_t F = 0; F < FFolders.size(); ++F) {
    // Only names before this mark hide others: a.wav and A.wav in one folder both stay.
    const std::size_t Earlier = Result.size();
    std::error_code Error;
    std::filesystem::directory_iterator It(FFolders[F], Error), End;
    for (; !Error && It != End; It.increment(Error)) {
      std::string Name = It->path().filename().string();
      const auto Hidden = [&Name](const TEntry& Other) { return SameText(Name, Other.Name); };
      if (std::any_of(Result.begin(), Result.begin() + static_cast<std::ptrdiff_t>(Earlier),
                      Hidden)) {
        continue;
      }
      Result.push_back({F, std::move(Name)});
    }
  }
  return Result;
}

std::vector<std::string> TSoundFolder::Names() const {
  std::vector<std::string> Result;
  for (TEntry& E : Entries())
    if (IsWavName(E.Name)) Result.push_back(std::move(E.Name));
  return Result;
}

std::string TSoundFolder::PathOf(const std::string& Name) const {
  if (!IsBareName(Name)) return FFolders.front();
  const std::vector<TEntry> Found = Entries();
  std::vector<std::string> FoundNames;
  for (const TEntry& E : Found) FoundNames.push_back(E.Name);
  const int I = IndexOf(FoundNames, Name);
  if (I < 0) return FFolders.front() + Name;
  return FFolders[Found[I].Folder] + Found[I].Name;
}

int TSoundFolder::IndexOf(const std::vector<std::string>& Names, std::string_view Name) {
  // With Ding.wav listed before ding.wav, ding.wav gives 1; the case-blind search alone would give
  // 0.
  auto It = std::find(Names.begin(), Names.end(), Name);
  if (It == Names.end())
    It = std::find_if(Names.begin(), Names.end(),
                      [Name](const std::string& N) { return SameText(N, Name); });
  return It == Names.end() ? -1 : static_cast<int>(It - Names.begin());
}
