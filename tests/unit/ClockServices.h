#pragma once

#include <optional>

#include "clock/TForm1.h"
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

// The clock window's services as the program hands them: the application's
// help, message boxes, UI thread and error handler, around a test's fakes.
inline TClockServices ClockServices(IShellService& Shell, ISoundService& Sound, TIniFile& Settings,
                                    IWindowSystem& Windows, TTimerServices Timer = {}) {
  return TClockServices{Shell,
                        Sound,
                        Settings,
                        Windows,
                        *Application,
                        *Application,
                        Application->HandOffs(),
                        *Application,
                        Application->FileLocations(),
                        Timer,
                        {},
                        Application->Handle()};
}
