#pragma once

// A small dialog built from the standard controls, for the tests only: two
// spin fields (the minute read-only), two check boxes, a group with a
// drop-down list, OK and Abbrechen. The unit tests drive its models; the end-to-end helper shows it
// through the real host.
#include <string>

#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TControlRow.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TPanel.h"
#include "forms/TUpDown.h"

class TDemoDialog : public TForm {
 public:
  explicit TDemoDialog(TComponent* AOwner);

  TPanel* Panel1;
  TLabel* Label1;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TPanel* Panel2;
  TLabel* Label2;
  TEdit* Edit2;
  TUpDown* UpDown2;
  TCheckBox* CheckBox1;
  TGroupBox* GroupBox1;
  TPanel* Panel3;
  TLabel* Label3;
  TComboBox* ComboBox1;
  TCheckBox* CheckBox2;
  TButton* Button1;
  TButton* Button2;
};

// The labels lie over the whole of their borderless panels.
inline constexpr TControlRow<TDemoDialog> DemoDialogDesign[] = {
    {"Panel1", ControlIn<&TDemoDialog::Panel1>, nullptr, 20, 23, 52, 15},
    {"Label1", ControlIn<&TDemoDialog::Label1>, "Panel1", 0, 0, 52, 15, "&Stunden:"},
    {"Edit1", ControlIn<&TDemoDialog::Edit1>, nullptr, 76, 20, 30, 21, nullptr, 0, 4},
    {"UpDown1", ControlIn<&TDemoDialog::UpDown1>, nullptr, 106, 20, 15, 21, nullptr, 0, 2},
    {"Panel2", ControlIn<&TDemoDialog::Panel2>, nullptr, 130, 23, 47, 16},
    {"Label2", ControlIn<&TDemoDialog::Label2>, "Panel2", 0, 0, 47, 16, "&Minuten:"},
    {"Edit2", ControlIn<&TDemoDialog::Edit2>, nullptr, 180, 20, 30, 21, nullptr, 0, 5},
    {"UpDown2", ControlIn<&TDemoDialog::UpDown2>, nullptr, 210, 20, 15, 21, nullptr, 0, 3},
    {"CheckBox1", ControlIn<&TDemoDialog::CheckBox1>, nullptr, 247, 22, 62, 16, "&Aktiviert", 0, 9},
    {"GroupBox1", ControlIn<&TDemoDialog::GroupBox1>, nullptr, 17, 55, 293, 92, "&Optionen", 0, 8},
    {"Panel3", ControlIn<&TDemoDialog::Panel3>, "GroupBox1", 14, 21, 73, 17},
    {"Label3", ControlIn<&TDemoDialog::Label3>, "Panel3", 0, 0, 73, 17, "&Wecksound:"},
    {"ComboBox1", ControlIn<&TDemoDialog::ComboBox1>, "GroupBox1", 81, 19, 191, 21, nullptr, 0, 2},
    {"CheckBox2", ControlIn<&TDemoDialog::CheckBox2>, "GroupBox1", 12, 56, 260, 13,
     "&Nach dem Wecken Alarm deativieren", 0, 0},
    {"Button1", ControlIn<&TDemoDialog::Button1>, nullptr, 153, 157, 76, 23, "OK", 0, 0},
    {"Button2", ControlIn<&TDemoDialog::Button2>, nullptr, 233, 157, 76, 23, "Abbrechen", 0, 1},
};
static_assert(IsControlTable(DemoDialogDesign));

inline TDemoDialog::TDemoDialog(TComponent* AOwner) : TForm(AOwner) {
  SetName("DemoDialog");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption("Demo");
  SetClientWidth(326);
  SetClientHeight(191);
  MakeControls(*this, DemoDialogDesign);
  for (TPanel* P : {Panel1, Panel2, Panel3}) P->SetBevelOuter(bvNone);
  Label1->SetFocusControl(Edit1);
  Label2->SetFocusControl(Edit2);
  Label3->SetFocusControl(ComboBox1);
  for (TEdit* Edit : {Edit1, Edit2}) {
    TFont F = Edit->Font();
    F.Color = clMenuText;
    Edit->SetFont(F);
  }
  // Unlike the minute, the hour takes typing, so that tests can type.
  Edit2->SetReadOnly(true);
  UpDown1->SetMax(23);
  UpDown1->SetAssociate(Edit1);
  UpDown2->SetMax(59);
  UpDown2->SetAssociate(Edit2);
  CheckBox1->SetChecked(true);
  Button1->SetDefault(true);
  Button1->SetModalResult(mrOk);
  Button2->SetCancel(true);
  Button2->SetModalResult(mrCancel);
  // The minute always shows two digits, also right after a spin.
  Edit2->OnChange = [this](TObject*) {
    if (Edit2->Text().size() == 1) Edit2->SetText("0" + Edit2->Text());
  };
}
