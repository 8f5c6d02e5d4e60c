/*
 * Runs the online update's window and answers the update run's calls. onlineupdate asks for
 * consent, arms Timer1 and blocks in ShowModal; the timer's tick then starts FUpdate.Run inside
 * the modal loop. While it runs, FUpdate calls back through the IUpdateListener overrides to move
 * the bar, change the label, ask questions and show notices. Ended or Button1Click closes the
 * window, which lets onlineupdate return. The form is reused, so FormShow resets what an earlier
 * showing left behind.
 */
#include "dialogs/Tupdateform.h"

#include <climits>

#include "forms/IMessageBoxService.h"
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

// TrNoop leaves the constants in German; Tr is applied where each text is shown.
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
const char* RefusalText(TUpdateNotice Notice) {
  // Reached only from Tell's default branch, so its own default also words any notice that neither
  // switch names.
  switch (Notice) {
    case TUpdateNotice::NoKey:
      return Tr(
          "Das heruntergeladene Setup kann nicht geprüft werden, weil der "
          "vertrauenswürdige Schlüssel Zorbula.pub neben dem Programm fehlt. \n"
          "Es wurde gelöscht und nicht ausgeführt.");
    case TUpdateNotice::BadSignature:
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

constexpr TControlRow<Tupdateform> UpdateDialogDesign[] = {
    {"Image1", ControlIn<&Tupdateform::Image1>, nullptr, 8, 11, 32, 32},
    {"Label1", ControlIn<&Tupdateform::Label1>, nullptr, 45, 12, 288, 32, SearchingText},
    {"ListBox1", ControlIn<&Tupdateform::ListBox1>, nullptr, 46, 49, 282, 60},
    {"ProgressBar1", ControlIn<&Tupdateform::ProgressBar1>, nullptr, 46, 116, 282, 13},
    {"Button1", ControlIn<&Tupdateform::Button1>, nullptr, 134, 145, 73, 23, "Abbrechen"},
};
static_assert(IsControlTable(UpdateDialogDesign));

}  // namespace

// FUpdate gets this form as its listener, so its calls arrive at the private overrides below.
Tupdateform::Tupdateform(TComponent* AOwner, const TUpdateServices& Services)
    : TForm(AOwner),
      FBoxes(Services.Boxes),
      FMainForm(Services.MainForm),
      FUpdate(Services.Update, *this) {
  SaveDialog1 = new TSaveDialog(this, Services.SaveDialog);
  SaveDialog1->SetName("SaveDialog1");
  CreateControls();
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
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
  // This range holds only until the first progress report, which sets the maximum from the
  // transfer's size.
  ProgressBar1->SetMin(0);
  ProgressBar1->SetMax(100);
  // Escape presses Button1, so it takes the same path as a click.
  Button1->SetCancel(true);
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  // Stays off until onlineupdate has the user's consent; a tick starts the update.
  Timer1->SetEnabled(false);
  Timer1->SetInterval(1000);
  Timer1->OnTimer = [this](TObject* Sender) { Timer1Timer(Sender); };
}

void Tupdateform::onlineupdate(bool silent) {
  Fsilent = silent;
  std::string M1 =
      Tr("Soll eine Internetverbindung hergestellt, und nach einer \naktualisierten Version von "
         "%s gesucht werden?");
  // A translation without "%s" is shown unchanged; the 2 is the placeholder's length.
  if (const std::size_t At = M1.find("%s"); At != std::string::npos)
    M1.replace(At, 2, FUpdate.Title());
  // Asked whatever silent says, since that flag is only kept for Run. Any answer but yes leaves
  // the timer off and the window hidden.
  if (Message(M1, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  SetCaption(FUpdate.Title() + Tr(" -Online-Update"));
  // Must come before ShowModal, which does not return until the window closes.
  Timer1->SetEnabled(true);
  ShowModal();
}

// Only Abbrechen ends an update: the window offers no close command.
void Tupdateform::FormCreate(TObject*) {
  SetCloseCommandEnabled(false);
}

void Tupdateform::FormShow(TObject*) {
  // A cancel from an earlier showing would otherwise still stand when Run starts.
  FUpdate.ClearCancel();
  Label1->SetCaption(Tr(SearchingText));
  ProgressBar1->SetPosition(0);
}

void Tupdateform::Timer1Timer(TObject*) {
  // Makes the timer fire once per showing; left on, it would call Run again every second.
  Timer1->SetEnabled(false);
  FUpdate.Run(Fsilent);
}

void Tupdateform::NMHTTP1PacketRecvd(std::int64_t Total, std::int64_t Received) {
  // The bar counts in int: large files are counted in larger units.
  const std::int64_t Unit = Total / INT_MAX + 1;
  // A Total of 5,000,000,000 gives a Unit of 3 and a maximum of 1,666,666,666. The + 1 keeps Unit
  // from being zero for small files, which are counted byte by byte. The maximum goes first so
  // that the position is set against the new range.
  ProgressBar1->SetMax(static_cast<int>(Total / Unit));
  ProgressBar1->SetPosition(static_cast<int>(Received / Unit));
}

void Tupdateform::Button1Click(TObject*) {
  FUpdate.Cancel();
  // A cancel before the first step means no update at all.
  Timer1->SetEnabled(false);
  Close();
}

int Tupdateform::Message(const std::string& Text, unsigned Flags) {
  return FBoxes.MessageBox(Text, FUpdate.Title(), Flags);
}

void Tupdateform::Progress(std::int64_t Total, std::int64_t Received) {
  NMHTTP1PacketRecvd(Total, Received);
}

void Tupdateform::TransferEnded() {
  ProgressBar1->SetPosition(0);
}

void Tupdateform::Downloading() {
  Label1->SetCaption(Tr(DownloadingText));
}

bool Tupdateform::ChooseFile(std::string& FileName) {
  SaveDialog1->SetFileName(FileName);
  const bool Chosen = SaveDialog1->Execute();
  // FileName is overwritten even when the dialog is dismissed, so a caller must go by the result.
  FileName = SaveDialog1->FileName();
  return Chosen;
}

bool Tupdateform::Ask(TUpdateQuestion Question) {
  // Start keeps this text; the other questions replace it.
  const char* Text = M6;
  switch (Question) {
    case TUpdateQuestion::Newer:
      Text = M4;
      break;
    case TUpdateQuestion::Overwrite:
      Text = M5;
      break;
    case TUpdateQuestion::Start:
      break;
  }
  return Message(Tr(Text), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void Tupdateform::Tell(TUpdateNotice Notice) {
  switch (Notice) {
    case TUpdateNotice::NoInformation:
      Message(Tr(M2), MB_OK | MB_ICONINFORMATION);
      break;
    case TUpdateNotice::Current:
      Message(Tr(M3), MB_OK | MB_ICONINFORMATION);
      break;
    case TUpdateNotice::Failed:
      Message(Tr(M7), MB_OK | MB_ICONSTOP);
      break;
    default:
      Message(RefusalText(Notice), MB_OK | MB_ICONSTOP);
  }
}

void Tupdateform::InstallerStarted() {
  FMainForm.Close();
}

void Tupdateform::Ended() {
  // Ends the modal showing, upon which onlineupdate returns.
  Close();
}
