#pragma once

#include "forms/ISoundService.h"
#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TPanel.h"
#include "forms/TUpDown.h"

// The alarm dialog: hour, minute, on or off, one-shot and the sound. It keeps
// no alarm state of its own: every showing loads the stored settings, and OK
// writes them back. Created hidden at start, after the clock window, whose
// what's-this menu its controls share.
class TForm2 : public TForm {
 public:
  // Sound plays the preview of a picked file.
  TForm2(TComponent* AOwner, ISoundService& Sound);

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

  ISoundService& FSound;
};

extern TForm2* Form2;
