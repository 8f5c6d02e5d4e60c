#pragma once

#include <string>

#include "forms/TFileLocations.h"

class IFileService;
class IHttpClient;
class IShellService;
class ISignatureVerifier;
class ITextFileStorage;
class IUpdateListener;

// What the update is handed: its services and where the server is.
struct TOnlineUpdateServices {
  IHttpClient& Http;
  IShellService& Shell;
  ISignatureVerifier& Signatures;
  // Reads the local copy of the server's version file.
  ITextFileStorage& Storage;
  // The copy itself, the download and the signature's temporary file.
  IFileService& Files;
  // The program's title: the version file's section.
  std::string Title;
  // The version file's copy goes to the settings folder; the trusted key
  // lies in the data folder.
  TFileLocations Locations;
  // The server's update folder, without a trailing "/".
  std::string BaseAddress;
  // The program's own version number.
  float OwnVersion;
};

// One update run without a window: fetches the server's version file,
// decides, downloads a newer installer to the file the user chooses, checks
// its minisign signature against the trusted key beside the program and
// starts it. Downloaded code never runs unchecked: whatever fails the check
// is deleted. The listener shows the run and answers its questions.
class TOnlineUpdate {
 public:
  enum class TVerdict { NoInformation, Current, Newer };
  // -1 is the version file's "no information"; anything else counts as a
  // number compared with our own.
  static TVerdict Decide(double ServerVersion, float OwnVersion);

  TOnlineUpdate(const TOnlineUpdateServices& Services, IUpdateListener& Listener);
  TOnlineUpdate(const TOnlineUpdate&) = delete;
  TOnlineUpdate& operator=(const TOnlineUpdate&) = delete;

  // A run from the version file to the end; with Silent, the notices that
  // need no action are left out. An error other than the transfers' own
  // leaves it at once, the connections open.
  void Run(bool Silent);
  // Stops a running transfer and marks the run cancelled: a failed download
  // then goes without a word.
  void Cancel();
  // A new run is shown: nothing cancelled yet.
  void ClearCancel() { FCancelled = false; }

  const std::string& Title() const { return FTitle; }

 private:
  double FetchVersion(std::string& File1);
  void Download(const std::string& File1);
  bool SignatureAccepted(const std::string& InstallerAddress);
  void Complete();

  IHttpClient& FHttp;
  IShellService& FShell;
  ISignatureVerifier& FSignatures;
  ITextFileStorage& FStorage;
  IFileService& FFiles;
  IUpdateListener& FListener;
  const std::string FTitle;
  const TFileLocations FLocations;
  const std::string FBaseAddress;
  const float FOwnVersion;

  bool FCancelled = false;
  // The installer's download ended with a transfer error or a cancel.
  bool FFailed = false;
  // The download's signature was missing or did not hold.
  bool FRefused = false;
  // Whether this run's file was chosen, and which.
  bool FChosen = false;
  std::string FInstaller;
};
