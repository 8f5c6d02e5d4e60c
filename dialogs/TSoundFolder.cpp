#include "dialogs/TSoundFolder.h"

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

TSoundFolder::TSoundFolder(std::string Folder) : FFolder(std::move(Folder)) {}

std::vector<std::string> TSoundFolder::Names() const {
  std::vector<std::string> Result;
  std::error_code Error;
  std::filesystem::directory_iterator It(FFolder, Error), End;
  for (; !Error && It != End; It.increment(Error)) {
    std::string Name = It->path().filename().string();
    if (IsWavName(Name)) Result.push_back(std::move(Name));
  }
  return Result;
}

std::string TSoundFolder::PathOf(const std::string& Name) const {
  return FFolder + Name;
}
