#pragma once

#include "alarm/TAlarmSettings.h"
#include "alarm/TSoundFolder.h"
#include "forms/IHelpCommands.h"
#include "forms/ISoundService.h"
#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TPanel.h"
#include "forms/TPopupMenu.h"
#include "forms/TUpDown.h"

// What the alarm dialog is handed.
struct TAlarmDialogServices {
  // The program's one settings file, which it keeps open for its whole run.
  TIniFile& Settings;
  // The sounds the list offers, and where a picked one plays from.
  TSoundFolder Sounds;
  // Plays the preview of a picked sound.
  ISoundService& Sound;
  // F1 shows the focused control's popup topic.
  IHelpCommands& Help;
  // The clock window's what's-this menu, which the controls open.
  TPopupMenu* WhatsThis;
};

// The alarm dialog: hour, minute, on or off, one-shot and the sound. It keeps
// no alarm state of its own: every showing loads the stored settings, and OK
// writes them back and ends the showing with mrOk, upon which the clock
// window shows the stored alarm. Created hidden at start, after the clock
// window, whose what's-this menu its controls share.
class TForm2 : public TForm {
 public:
  TForm2(TComponent* AOwner, const TAlarmDialogServices& Services);

  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TUpDown* UpDown1 = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit2 = nullptr;
  TUpDown* UpDown2 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TPanel* Panel3 = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;

  void FormShow(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Edit1Change(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void ComboBox1Click(TObject* Sender);

  // The alarm has rung and switched itself and its one-shot option off in
  // the settings: an open dialog's boxes show that, so that its OK does not
  // switch them on again.
  void AlarmSwitchedOff();

 private:
  void CreateControls();

  TAlarmSettings FSettings;
  const TSoundFolder FSounds;
  ISoundService& FSound;
  IHelpCommands& FHelp;
  TPopupMenu* const FWhatsThis;
};

extern TForm2* Form2;
