#include "update/TOnlineUpdate.h"

#include <cstdint>
#include <string>
#include <utility>

#include "forms/IFileService.h"
#include "forms/IHttpClient.h"
#include "forms/IShellService.h"
#include "forms/ISignatureVerifier.h"
#include "update/IUpdateListener.h"
#include "update/TVersionFile.h"

namespace {

// Removes a file when the scope ends, however it ends.
class TRemoveOnExit {
 public:
  TRemoveOnExit(IFileService& Files, std::string FileName)
      : FFiles(Files), FFileName(std::move(FileName)) {}
  ~TRemoveOnExit() {
    if (FArmed) FFiles.Remove(FFileName);
  }
  TRemoveOnExit(const TRemoveOnExit&) = delete;
  TRemoveOnExit& operator=(const TRemoveOnExit&) = delete;
  void Keep() { FArmed = false; }

 private:
  IFileService& FFiles;
  std::string FFileName;
  bool FArmed = true;
};

TUpdateNotice RefusalOf(TSignatureCheck Check) {
  switch (Check) {
    case TSignatureCheck::NoKey:
      return TUpdateNotice::NoKey;
    case TSignatureCheck::Invalid:
      return TUpdateNotice::BadSignature;
    default:
      return TUpdateNotice::Unsigned;
  }
}

}  // namespace

TOnlineUpdate::TVerdict TOnlineUpdate::Decide(double ServerVersion, float OwnVersion) {
  if (ServerVersion == -1) return TVerdict::NoInformation;
  return ServerVersion <= OwnVersion ? TVerdict::Current : TVerdict::Newer;
}

TOnlineUpdate::TOnlineUpdate(const TOnlineUpdateServices& Services, IUpdateListener& Listener)
    : FHttp(Services.Http),
      FShell(Services.Shell),
      FSignatures(Services.Signatures),
      FStorage(Services.Storage),
      FFiles(Services.Files),
      FListener(Listener),
      FTitle(Services.Title),
      FLocations(Services.Locations),
      FBaseAddress(Services.BaseAddress),
      FOwnVersion(Services.OwnVersion) {
  FHttp.SetOnPacketRecvd(
      [this](std::int64_t Total, std::int64_t Received) { FListener.Progress(Total, Received); });
}

void TOnlineUpdate::Run(bool Silent) {
  std::string File1;
  switch (Decide(FetchVersion(File1), FOwnVersion)) {
    case TVerdict::NoInformation:
      if (!Silent) FListener.Tell(TUpdateNotice::NoInformation);
      break;
    case TVerdict::Current:
      if (!Silent) FListener.Tell(TUpdateNotice::Current);
      break;
    case TVerdict::Newer:
      if (FListener.Ask(TUpdateQuestion::Newer)) {
        Download(File1);
        Complete();
      }
      break;
  }
  FListener.Ended();
  FHttp.Disconnect();
}

void TOnlineUpdate::Cancel() {
  FHttp.Cancel();
  FCancelled = true;
}

double TOnlineUpdate::FetchVersion(std::string& File1) {
  const std::string& Folder = FLocations.SettingsFolder;
  // An installed copy's folder is made on its first write; a folder that
  // cannot be made fails the fetch below like any other write.
  FFiles.MakeFolder(Folder);
  const std::string Temp = Folder + "versions.tmp";
  // A copy left by an earlier run must not pass for this run's answer, and
  // this run's copy goes whatever happens.
  FFiles.Remove(Temp);
  const TRemoveOnExit Remove(FFiles, Temp);
  FHttp.SetBody(Temp);
  try {
    FHttp.Get(FBaseAddress + "/versions.nf");
  } catch (...) {
    // Any failure leaves no version information, which the caller reports.
  }
  FListener.TransferEnded();
  const TVersionFile Info(Temp, FTitle, FStorage);
  File1 = Info.File1();
  return Info.Version();
}

void TOnlineUpdate::Download(const std::string& File1) {
  FFailed = false;
  FRefused = false;
  FChosen = false;
  // Only the name is proposed: the folder is the user's choice.
  FInstaller = File1.substr(File1.find_last_of('/') + 1);
  for (;;) {
    if (!FListener.ChooseFile(FInstaller)) return;
    if (!FFiles.Exists(FInstaller)) break;
    if (FListener.Ask(TUpdateQuestion::Overwrite)) break;
  }
  FChosen = true;
  const std::string Installer = FBaseAddress + "/" + File1;
  FHttp.SetBody(FInstaller);
  FListener.Downloading();
  try {
    FHttp.Get(Installer);
  } catch (const ESockError&) {
    FFailed = true;
  }
  if (!FFailed) FRefused = !SignatureAccepted(Installer);
  FListener.TransferEnded();
}

// The installer's signature, published beside it, must hold for the key
// beside the program. Anything else deletes the download.
bool TOnlineUpdate::SignatureAccepted(const std::string& InstallerAddress) {
  TRemoveOnExit Installer(FFiles, FInstaller);
  TSignatureCheck Check = TSignatureCheck::Missing;
  try {
    const std::string Signature = FFiles.CreateTemporary(".minisig");
    const TRemoveOnExit RemoveSignature(FFiles, Signature);
    FHttp.SetBody(Signature);
    FHttp.Get(InstallerAddress + ".minisig");
    Check = FSignatures.Verify(FInstaller, Signature, FLocations.DataFolder + "Zorbula.pub");
  } catch (const Exception&) {
    // No signature to be had: the installer goes like an unsigned one.
  }
  if (Check == TSignatureCheck::Valid) {
    Installer.Keep();
    return true;
  }
  if (!FCancelled) FListener.Tell(RefusalOf(Check));
  return false;
}

// Only an installer chosen, downloaded and verified in this run is offered.
void TOnlineUpdate::Complete() {
  if (FChosen && !FFailed && !FRefused && FFiles.Exists(FInstaller) &&
      FListener.Ask(TUpdateQuestion::Start)) {
    FShell.Open(FInstaller);
    FListener.InstallerStarted();
  }
  if (FFailed) {
    FFiles.Remove(FInstaller);
    if (!FCancelled) FListener.Tell(TUpdateNotice::Failed);
  }
}
