#pragma once

#include <optional>

#include "forms/ITextFileStorage.h"
#include "forms/TApplication.h"
#include "forms/TIniFile.h"

// The program's one settings file as it opens it at start, in the settings
// folder of the application's file locations: opened on first use and kept
// for every window a test makes after that, as the program keeps it for its
// whole run.
inline TIniFile& OpenedSettings(std::optional<TIniFile>& Settings, ITextFileStorage& Storage) {
  if (!Settings) Settings.emplace(Application->FileLocations().OpenSettings(Storage));
  return *Settings;
}
