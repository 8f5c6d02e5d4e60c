#pragma once

#include <cstdint>
#include <string>

#include "forms/TForm.h"
#include "update/IUpdateListener.h"
#include "update/TOnlineUpdate.h"

class IMessageBoxService;
class ISaveDialogService;
class TButton;
class TImage;
class TLabel;
class TListBox;
class TProgressBar;
class TSaveDialog;
class TTimer;

// What the online update dialog is handed: the update's own services, and
// what it shows and asks with.
struct TUpdateServices {
  TOnlineUpdateServices Update;
  ISaveDialogService& SaveDialog;
  // The application's message boxes, which ask and report.
  IMessageBoxService& Boxes;
  // Closed when a downloaded installer starts, which ends the program.
  TForm& MainForm;
};

// The online update's dialog: asks whether to look for a newer version,
// then shows the run of the update (update/) with its progress and puts its
// questions and notices to the user. Created hidden at start and shown on
// demand.
class Tupdateform : public TForm, private IUpdateListener {
 public:
  Tupdateform(TComponent* AOwner, const TUpdateServices& Services);

  // Returns when the update has ended.
  void onlineupdate(bool silent);

  TImage* Image1;
  TLabel* Label1;
  TListBox* ListBox1;
  TProgressBar* ProgressBar1;
  TButton* Button1;
  TSaveDialog* SaveDialog1;
  TTimer* Timer1;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void NMHTTP1PacketRecvd(std::int64_t Total, std::int64_t Received);
  void Button1Click(TObject* Sender);

 private:
  void CreateControls();
  int Message(const std::string& Text, unsigned Flags);

  // What the update run reports and asks.
  void Progress(std::int64_t Total, std::int64_t Received) override;
  void TransferEnded() override;
  void Downloading() override;
  bool ChooseFile(std::string& FileName) override;
  bool Ask(TUpdateQuestion Question) override;
  void Tell(TUpdateNotice Notice) override;
  void InstallerStarted() override;
  void Ended() override;

  IMessageBoxService& FBoxes;
  TForm& FMainForm;
  TOnlineUpdate FUpdate;
  bool Fsilent = false;
};

extern Tupdateform* updateform;
