/*
 * Works out from the executable's path which folders the program uses, and makes the settings
 * folder ready for use. Detection starts from the portable layout and replaces its folders only
 * when the probe finds the data folder. Folder strings are joined by plain concatenation, so the
 * helpers must keep the trailing slash.
 */
#include "forms/TFileLocations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string FolderOf(const std::string& Exe) {
  // For a bare name such as "zorbula" find_last_of gives npos, and npos + 1 wraps to 0, so Folder
  // is empty and "./" is returned.
  const std::string Folder = Exe.substr(0, Exe.find_last_of('/') + 1);
  return Folder.empty() ? std::string("./") : Folder;
}

// "/usr/bin/" gives "/usr/"; the root is its own parent.
std::string ParentOf(const std::string& Folder) {
  // The search starts before the trailing slash: in "/usr/bin/" at index 7, finding the slash at
  // 4. "bin/" has no earlier slash and comes back unchanged.
  const std::size_t Slash = Folder.find_last_of('/', Folder.size() >= 2 ? Folder.size() - 2 : 0);
  return Slash == std::string::npos ? Folder : Folder.substr(0, Slash + 1);
}

std::string WithSlash(std::string Folder) {
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  return Folder;
}

// $XDG_CONFIG_HOME when it is an absolute path (the base directory rules
// ignore a relative one), else ~/.config.
std::string ConfigHome(const TFileLocations::TProbe& Probe) {
  const std::string Xdg = Probe.Environment("XDG_CONFIG_HOME");
  if (!Xdg.empty() && Xdg.front() == '/') return WithSlash(Xdg);
  return WithSlash(Probe.Environment("HOME")) + ".config/";
}

}  // namespace

TFileLocations TFileLocations::Portable(const std::string& Exe) {
  const std::string Folder = FolderOf(Exe);
  return {false, Folder, Folder, Folder, {Folder}, Folder + "locale/"};
}

TFileLocations::TProbe TFileLocations::SystemProbe() {
  return {[](const std::string& Folder) {
            std::error_code Error;
            return std::filesystem::is_directory(Folder, Error);
          },
          [](const char* Name) {
            const char* Value = std::getenv(Name);
            return std::string(Value ? Value : "");
          }};
}

TFileLocations TFileLocations::Detect(const std::string& Exe, const TProbe& Probe) {
  TFileLocations Files = Portable(Exe);
  // "/usr/bin/zorbula" leads to "/usr/share/zorbula/".
  const std::string Data = ParentOf(Files.ProgramFolder) + "share/zorbula/";
  if (!Probe.IsFolder(Data)) return Files;
  Files.Installed = true;
  Files.SettingsFolder = ConfigHome(Probe) + "zorbula/";
  Files.DataFolder = Data;
  Files.SoundFolders = {Files.SettingsFolder, Files.DataFolder};
  Files.LocaleFolder = ParentOf(Files.ProgramFolder) + "share/locale/";
  return Files;
}

bool ForceFolder(const std::string& Folder) {
  namespace fs = std::filesystem;
  if (Folder.empty()) return true;
  std::error_code Error;
  const fs::file_status Status = fs::status(Folder, Error);
  if (fs::exists(Status)) return fs::is_directory(Status);
  const std::string Parent = ParentOf(Folder);
  // A parent equal to its folder ends the recursion, at "/" or at the first part of a relative
  // path.
  if (Parent != Folder && !ForceFolder(Parent)) return false;
  // Made for the user alone; one that another program made meanwhile is
  // left as it is.
  if (fs::create_directory(Folder, Error)) {
    fs::permissions(Folder, fs::perms::owner_all, Error);
    return true;
  }
  // create_directory also returns false without an error when the folder already exists, so what
  // is there now decides.
  return fs::is_directory(Folder, Error);
}

TIniFile TFileLocations::OpenSettings(ITextFileStorage& Storage) const {
  ForceFolder(SettingsFolder);
  TIniFile Settings(SettingsFolder + "Zorbula.ini", Storage);
  Settings.RemoveStaleTemporaries();
  return Settings;
}
