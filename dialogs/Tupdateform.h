#pragma once

#include <cstdint>
#include <string>

#include "forms/TFileLocations.h"
#include "forms/TForm.h"

class IHttpClient;
class IMessageBoxService;
class ISaveDialogService;
class IShellService;
class ISignatureVerifier;
class ITextFileStorage;
class TButton;
class TImage;
class TLabel;
class TListBox;
class TProgressBar;
class TSaveDialog;
class TTimer;

// What the online update is handed: its services and where the server is.
struct TUpdateServices {
  IHttpClient& Http;
  ISaveDialogService& SaveDialog;
  IShellService& Shell;
  ISignatureVerifier& Signatures;
  // Keeps the local copy of the server's version file.
  ITextFileStorage& Storage;
  // The application's message boxes, which ask and report.
  IMessageBoxService& Boxes;
  // Closed when a downloaded installer starts, which ends the program.
  TForm& MainForm;
  // The program's title: the boxes' caption and the version file's section.
  std::string Title;
  // The version file's copy goes to the settings folder; the trusted key
  // lies in the data folder.
  TFileLocations Files;
  // The server's update folder, without a trailing "/".
  std::string BaseAddress;
  // The program's own version number.
  float OwnVersion;
};

// The online update: asks, fetches the server's version file, and offers a
// newer installer for download. An installer is only ever offered for
// starting after its minisign signature has been checked against the
// trusted key beside the program. Created hidden at start and shown on
// demand.
class Tupdateform : public TForm {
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
  // Steps of the sequence.
  double FetchVersion(std::string& File1);
  void Download(const std::string& File1);
  bool SignatureAccepted(const std::string& InstallerAddress);
  void Complete();
  int Message(const std::string& Text, unsigned Flags);

  IHttpClient& NMHTTP1;
  IShellService& FShell;
  ISignatureVerifier& FSignatures;
  ITextFileStorage& FStorage;
  IMessageBoxService& FBoxes;
  TForm& FMainForm;
  const std::string FTitle;
  const TFileLocations FFiles;
  std::string FBaseAddress;
  float FOwnVersion;

  bool Fsilent = false;
  bool FCancelled = false;
  bool FFailed = false;
  // The download's signature was missing or did not hold.
  bool FRefused = false;
  // Whether this run's save dialog was accepted.
  bool FChosen = false;
};

extern Tupdateform* updateform;
