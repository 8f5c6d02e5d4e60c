#include "dialogs/Tupdateform.h"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "dialogs/TVersionFile.h"
#include "forms/IHttpClient.h"
#include "forms/IMessageBoxService.h"
#include "forms/IShellService.h"
#include "forms/ISignatureVerifier.h"
#include "forms/TButton.h"
#include "forms/TControlRow.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TListBox.h"
#include "forms/TProgressBar.h"
#include "forms/TSaveDialog.h"
#include "forms/TTimer.h"
#include "forms/Translate.h"
#include "resources/UpdateIcon.h"

Tupdateform* updateform = nullptr;

namespace {

constexpr const char* SearchingText = TrNoop("Es wird nach einer aktuellen Version gesucht ...");
constexpr const char* DownloadingText = TrNoop("Installationsdateien weden heruntergeladen...");

constexpr const char* M2 = TrNoop(
    "Es konnten keine Versionsinformationen vom Server empfangen werden. \n"
    "Bitte versuchen Sie es später noch einmal.");
constexpr const char* M3 = TrNoop("Sie benutzen bereits die aktuellste Version des Programms.");
constexpr const char* M4 = TrNoop(
    "Ihre Programmversion ist nicht mehr aktuell! \n"
    "Um das Online-Update zu starten, klicken Sie bitte auf JA");
constexpr const char* M5 =
    TrNoop("Eine Datei mit diesem Namen existiert bereits! \nSoll diese überschrieben werden?");
constexpr const char* M6 =
    TrNoop("Download abgeschlossen. \nSoll das heruntergeladene Setup nun ausgeführt werden?");
constexpr const char* M7 = TrNoop("Update fehlgeschlagen. Bitte erneut versuchen!");

// Why a downloaded installer was thrown away instead of offered.
const char* RefusalText(TSignatureCheck Check) {
  switch (Check) {
    case TSignatureCheck::NoKey:
      return Tr(
          "Das heruntergeladene Setup kann nicht geprüft werden, weil der "
          "vertrauenswürdige Schlüssel Zorbula.pub neben dem Programm fehlt. \n"
          "Es wurde gelöscht und nicht ausgeführt.");
    case TSignatureCheck::Invalid:
      return Tr(
          "Die Signatur des heruntergeladenen Setups ist ungültig: Die Datei stammt "
          "nicht vom Hersteller oder wurde verändert. \n"
          "Sie wurde gelöscht und nicht ausgeführt.");
    default:
      return Tr(
          "Für das heruntergeladene Setup gibt es keine Signatur. \n"
          "Es wurde gelöscht und nicht ausgeführt.");
  }
}

bool Exists(const std::string& FileName) {
  std::error_code Error;
  return !FileName.empty() && std::filesystem::exists(FileName, Error);
}

// Removes a file when the scope ends, however it ends.
class TRemoveOnExit {
 public:
  explicit TRemoveOnExit(std::string FileName) : FFileName(std::move(FileName)) {}
  ~TRemoveOnExit() {
    if (FArmed) std::remove(FFileName.c_str());
  }
  TRemoveOnExit(const TRemoveOnExit&) = delete;
  TRemoveOnExit& operator=(const TRemoveOnExit&) = delete;
  void Keep() { FArmed = false; }

 private:
  std::string FFileName;
  bool FArmed = true;
};

// A fresh, empty file of our own in the temporary folder.
std::string TemporaryFile(const char* Suffix) {
  std::string Name =
      (std::filesystem::temp_directory_path() / ("zorbula-XXXXXX" + std::string(Suffix))).string();
  const int Fd = mkstemps(Name.data(), static_cast<int>(std::string(Suffix).size()));
  if (Fd < 0) throw Exception("Cannot create file " + Name);
  close(Fd);
  return Name;
}

constexpr TControlRow<Tupdateform> UpdateDialogDesign[] = {
    {"Image1", ControlIn<&Tupdateform::Image1>, nullptr, 8, 11, 32, 32},
    {"Label1", ControlIn<&Tupdateform::Label1>, nullptr, 45, 12, 288, 32, SearchingText},
    {"ListBox1", ControlIn<&Tupdateform::ListBox1>, nullptr, 46, 49, 282, 60},
    {"ProgressBar1", ControlIn<&Tupdateform::ProgressBar1>, nullptr, 46, 116, 282, 13},
    {"Button1", ControlIn<&Tupdateform::Button1>, nullptr, 134, 145, 73, 23, "Abbrechen"},
};
static_assert(IsControlTable(UpdateDialogDesign));

}  // namespace

Tupdateform::Tupdateform(TComponent* AOwner, const TUpdateServices& Services)
    : TForm(AOwner),
      NMHTTP1(Services.Http),
      FShell(Services.Shell),
      FSignatures(Services.Signatures),
      FStorage(Services.Storage),
      FBoxes(Services.Boxes),
      FMainForm(Services.MainForm),
      FTitle(Services.Title),
      FFiles(Services.Files),
      FBaseAddress(Services.BaseAddress),
      FOwnVersion(Services.OwnVersion) {
  SaveDialog1 = new TSaveDialog(this, Services.SaveDialog);
  SaveDialog1->SetName("SaveDialog1");
  CreateControls();
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  NMHTTP1.SetOnPacketRecvd(
      [this](std::int64_t Total, std::int64_t Received) { NMHTTP1PacketRecvd(Total, Received); });
}

void Tupdateform::CreateControls() {
  SetName("updateform");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(342);
  SetClientHeight(177);
  MakeControls(*this, UpdateDialogDesign);
  Image1->Picture().Assign(UpdateIcon());
  Label1->SetWordWrap(true);
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(100);
  Button1->SetCancel(true);
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1000);
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

void Tupdateform::onlineupdate(bool silent) {
  Fsilent = silent;
  std::string M1 =
      Tr("Soll eine Internetverbindung hergestellt, und nach einer \naktualisierten Version von "
         "%s gesucht werden?");
  if (const std::size_t At = M1.find("%s"); At != std::string::npos) M1.replace(At, 2, FTitle);
  if (Message(M1, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  SetCaption(FTitle + Tr(" -Online-Update"));
  Timer1->SetEnabled(true);
  ShowModal();
}

// Only Abbrechen ends an update: the window offers no close command.
void Tupdateform::FormCreate(TObject*) {
  SetCloseCommandEnabled(false);
}

void Tupdateform::FormShow(TObject*) {
  FCancelled = false;
  Label1->SetCaption(Tr(SearchingText));
  ProgressBar1->SetPosition(0);
}

void Tupdateform::Timer1Timer(TObject*) {
  Timer1->SetEnabled(false);
  std::string File1;
  const double Version = FetchVersion(File1);
  if (Version == -1) {
    if (!Fsilent) Message(Tr(M2), MB_OK | MB_ICONINFORMATION);
  } else if (Version <= FOwnVersion) {
    if (!Fsilent) Message(Tr(M3), MB_OK | MB_ICONINFORMATION);
  } else if (Message(Tr(M4), MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    Download(File1);
    Complete();
  }
  Close();
  NMHTTP1.Disconnect();
}

double Tupdateform::FetchVersion(std::string& File1) {
  const std::string& Folder = FFiles.SettingsFolder;
  // An installed copy's folder is made on its first write; a folder that
  // cannot be made fails the fetch below like any other write.
  ForceFolder(Folder);
  const std::string Temp = Folder + "versions.tmp";
  // A copy left by an earlier run must not pass for this run's answer, and
  // this run's copy goes whatever happens.
  std::remove(Temp.c_str());
  const TRemoveOnExit Remove(Temp);
  NMHTTP1.SetBody(Temp);
  try {
    NMHTTP1.Get(FBaseAddress + "/versions.nf");
  } catch (...) {
    // Any failure leaves no version information, which the caller reports.
  }
  ProgressBar1->SetPosition(0);
  const TVersionFile Info(Temp, FTitle, FStorage);
  File1 = Info.File1();
  return Info.Version();
}

void Tupdateform::Download(const std::string& File1) {
  FFailed = false;
  FRefused = false;
  FChosen = false;
  // Only the name is proposed: the folder is the user's choice.
  SaveDialog1->SetFileName(File1.substr(File1.find_last_of('/') + 1));
  for (;;) {
    if (!SaveDialog1->Execute()) return;
    if (!Exists(SaveDialog1->FileName())) break;
    if (Message(Tr(M5), MB_YESNO | MB_ICONINFORMATION) == IDYES) break;
  }
  FChosen = true;
  const std::string Installer = FBaseAddress + "/" + File1;
  NMHTTP1.SetBody(SaveDialog1->FileName());
  Label1->SetCaption(Tr(DownloadingText));
  try {
    NMHTTP1.Get(Installer);
  } catch (const ESockError&) {
    FFailed = true;
  }
  if (!FFailed) FRefused = !SignatureAccepted(Installer);
  ProgressBar1->SetPosition(0);
}

// Downloaded code never runs unchecked: the installer's minisign signature,
// published beside it, must hold for the key beside the program. Anything
// else deletes the download.
bool Tupdateform::SignatureAccepted(const std::string& InstallerAddress) {
  TRemoveOnExit Installer(SaveDialog1->FileName());
  TSignatureCheck Check = TSignatureCheck::Missing;
  try {
    const std::string Signature = TemporaryFile(".minisig");
    const TRemoveOnExit RemoveSignature(Signature);
    NMHTTP1.SetBody(Signature);
    NMHTTP1.Get(InstallerAddress + ".minisig");
    Check =
        FSignatures.Verify(SaveDialog1->FileName(), Signature, FFiles.DataFolder + "Zorbula.pub");
  } catch (const Exception&) {
    // No signature to be had: the installer goes like an unsigned one.
  }
  if (Check == TSignatureCheck::Valid) {
    Installer.Keep();
    return true;
  }
  if (!FCancelled) Message(RefusalText(Check), MB_OK | MB_ICONSTOP);
  return false;
}

// Only an installer chosen, downloaded and verified in this run is offered.
void Tupdateform::Complete() {
  const std::string& Chosen = SaveDialog1->FileName();
  if (FChosen && !FFailed && !FRefused && Exists(Chosen) &&
      Message(Tr(M6), MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    FShell.Open(Chosen);
    FMainForm.Close();
  }
  if (FFailed) {
    std::remove(Chosen.c_str());
    if (!FCancelled) Message(Tr(M7), MB_OK | MB_ICONSTOP);
  }
}

void Tupdateform::NMHTTP1PacketRecvd(std::int64_t Total, std::int64_t Received) {
  // The bar counts in int: large files are counted in larger units.
  const std::int64_t Unit = Total / INT_MAX + 1;
  ProgressBar1->SetMax(static_cast<int>(Total / Unit));
  ProgressBar1->SetPosition(static_cast<int>(Received / Unit));
}

void Tupdateform::Button1Click(TObject*) {
  NMHTTP1.Cancel();
  FCancelled = true;
  // A cancel before the first step means no update at all.
  Timer1->SetEnabled(false);
  Close();
}

int Tupdateform::Message(const std::string& Text, unsigned Flags) {
  return FBoxes.MessageBox(Text, FTitle, Flags);
}
