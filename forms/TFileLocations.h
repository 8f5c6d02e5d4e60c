#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/TIniFile.h"

// Where the program keeps its files. A portable copy (such as a build's bin
// folder, or that folder copied anywhere) keeps everything beside the
// executable. An installed copy must not write there: it keeps settings and
// temporary files in the user's configuration folder, and reads help, the
// default sound and the update's public key from its data folder.
struct TFileLocations {
  bool Installed = false;
  // Every folder ends in "/".
  std::string ProgramFolder;
  // The settings file and the update's temporary file.
  std::string SettingsFolder;
  // Help, the default sound and the update's public key.
  std::string DataFolder;
  // The folders whose WAV files the alarm can play, the first one winning
  // over later ones for files of the same name.
  std::vector<std::string> SoundFolders;
  // The message catalogs, as <language>/LC_MESSAGES/zorbula.mo. Each kind of
  // copy looks in one place only: a portable copy in "locale/" beside its
  // program, an installed copy in its prefix's share/locale/, where the
  // package puts them. So a portable copy never speaks from the catalogs of
  // an installed version, nor an installed copy from a build's.
  std::string LocaleFolder = {};

  // A portable copy's locations, everything in the folder of Exe.
  static TFileLocations Portable(const std::string& Exe);

  // What decides the kind of copy; replaceable so that both kinds can be
  // tested by any user.
  struct TProbe {
    std::function<bool(const std::string& Folder)> IsFolder;
    // An environment variable, or empty when unset.
    std::function<std::string(const char* Name)> Environment;
  };
  static TProbe SystemProbe();

  // A copy is installed when the data folder of an installation lies beside
  // its program folder (<exe folder>/../share/zorbula). Whether the program
  // folder is writable does not count: root may write /usr/bin, and a
  // portable copy on a read-only medium still reports that it cannot save.
  static TFileLocations Detect(const std::string& Exe, const TProbe& Probe = SystemProbe());

  // The settings file "Zorbula.ini" in the settings folder, made ready as
  // the program opens it once at start: an installed copy's folder is made
  // where it is missing (one that cannot be made shows as the first write's
  // error, as an unwritable program folder does), and the temporaries a
  // killed write left behind go.
  TIniFile OpenSettings(ITextFileStorage& Storage) const;
};

// Creates Folder and any missing folders above it, private to the user.
// Returns false when it is not there afterwards.
bool ForceFolder(const std::string& Folder);
