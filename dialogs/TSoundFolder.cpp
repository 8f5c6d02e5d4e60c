/*
 * Lists the choosable WAV names across an ordered set of folders and turns a chosen name back into
 * a path. Both walk the folders front to back, so the earlier folder wins in each.
 */
#include "dialogs/TSoundFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "forms/TComponent.h"

namespace {

bool IsWavName(std::string_view Name) {
  constexpr std::string_view Extension = ".wav";
  return Name.size() >= Extension.size() &&
         SameText(Name.substr(Name.size() - Extension.size()), Extension);
}

}  // namespace

TSoundFolder::TSoundFolder(std::vector<std::string> Folders) : FFolders(std::move(Folders)) {}

std::vector<std::string> TSoundFolder::Names() const {
  std::vector<std::string> Result;
  for (std::size_t F = 0; F < FFolders.size(); ++F) {
    // Marks where this folder's names begin. Only names before it can hide one, so "Ding.wav" and
    // "ding.wav" in the same folder both stay.
    const std::size_t Earlier = Result.size();
    std::error_code Error;
    std::filesystem::directory_iterator It(FFolders[F], Error), End;
    for (; !Error && It != End; It.increment(Error)) {
      std::string Name = It->path().filename().string();
      const auto Hidden = [&Name](const std::string& Other) { return SameText(Name, Other); };
      if (!IsWavName(Name) ||
          std::any_of(Result.begin(), Result.begin() + static_cast<std::ptrdiff_t>(Earlier),
                      Hidden)) {
        continue;
      }
      Result.push_back(std::move(Name));
    }
  }
  return Result;
}

std::string TSoundFolder::PathOf(const std::string& Name) const {
  if (Name.find('/') == std::string::npos) {
    for (const std::string& Folder : FFolders) {
      std::error_code Error;
      // An empty name would match the folder itself. symlink_status does not follow links, so a
      // dangling link still counts as an entry.
      if (!Name.empty() &&
          std::filesystem::exists(std::filesystem::symlink_status(Folder + Name, Error))) {
        return Folder + Name;
      }
    }
  }
  return FFolders.front() + Name;
}
