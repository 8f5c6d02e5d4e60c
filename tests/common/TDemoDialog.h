#pragma once

// A small dialog built from the standard controls, for the tests only: two
// spin fields (the minute read-only), two check boxes, a group with a
// drop-down list, OK and Abbrechen. The unit tests drive its models; the end-to-end helper shows it
// through the real host.
#include <string>

#include "forms/TButton.h"
#include "forms/TCheckBox.h"
#include "forms/TComboBox.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TPanel.h"
#include "forms/TUpDown.h"

class TDemoDialog : public TForm {
 public:
  explicit TDemoDialog(TComponent* AOwner) : TForm(AOwner) {
    SetName("DemoDialog");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption("Demo");
    SetClientWidth(326);
    SetClientHeight(191);
    Label1 = Labelled(this, "Panel1", "Label1", "&Stunden:", {20, 23, 52, 15});
    Edit1 = Field(this, "Edit1", {76, 20, 30, 21}, 4);
    UpDown1 = Spin(this, "UpDown1", Edit1, 23, {106, 20, 15, 21});
    Label2 = Labelled(this, "Panel2", "Label2", "&Minuten:", {130, 23, 47, 16});
    Edit2 = Field(this, "Edit2", {180, 20, 30, 21}, 5);
    UpDown2 = Spin(this, "UpDown2", Edit2, 59, {210, 20, 15, 21});
    CheckBox1 = Check(this, "CheckBox1", "&Aktiviert", {247, 22, 62, 16}, 9);
    CheckBox1->SetChecked(true);
    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetName("GroupBox1");
    GroupBox1->SetParent(this);
    GroupBox1->SetCaption("&Optionen");
    GroupBox1->SetBounds(17, 55, 293, 92);
    GroupBox1->SetTabOrder(8);
    Label3 = Labelled(GroupBox1, "Panel3", "Label3", "&Wecksound:", {14, 21, 73, 17});
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetParent(GroupBox1);
    ComboBox1->SetBounds(81, 19, 191, 21);
    ComboBox1->SetTabOrder(2);
    Label3->SetFocusControl(ComboBox1);
    CheckBox2 =
        Check(GroupBox1, "CheckBox2", "&Nach dem Wecken Alarm deativieren", {12, 56, 260, 13}, 0);
    Button1 = Push(this, "Button1", "OK", {153, 157, 76, 23}, 0);
    Button1->SetDefault(true);
    Button1->SetModalResult(mrOk);
    Button2 = Push(this, "Button2", "Abbrechen", {233, 157, 76, 23}, 1);
    Button2->SetCancel(true);
    Button2->SetModalResult(mrCancel);
    UpDown1->SetTabOrder(2);
    UpDown2->SetTabOrder(3);
    Label1->SetFocusControl(Edit1);
    // Unlike the minute, the hour takes typing, so that tests can type.
    Edit1->SetReadOnly(false);
    Label2->SetFocusControl(Edit2);
    // The minute always shows two digits, also right after a spin.
    Edit2->OnChange = [this](TObject*) {
      if (Edit2->Text().size() == 1) Edit2->SetText("0" + Edit2->Text());
    };
  }

  TLabel* Label1;
  TEdit* Edit1;
  TUpDown* UpDown1;
  TLabel* Label2;
  TEdit* Edit2;
  TUpDown* UpDown2;
  TCheckBox* CheckBox1;
  TGroupBox* GroupBox1;
  TLabel* Label3;
  TComboBox* ComboBox1;
  TCheckBox* CheckBox2;
  TButton* Button1;
  TButton* Button2;

 private:
  struct TBox {
    int L, T, W, H;
  };
  TLabel* Labelled(TWinControl* Parent, const char* PanelName, const char* Name,
                   const char* Caption, TBox Box) {
    auto* Panel = new TPanel(this);
    Panel->SetName(PanelName);
    Panel->SetParent(Parent);
    Panel->SetBevelOuter(bvNone);
    Panel->SetBounds(Box.L, Box.T, Box.W, Box.H);
    auto* Label = new TLabel(this);
    Label->SetName(Name);
    Label->SetParent(Panel);
    Label->SetCaption(Caption);
    Label->SetBounds(0, 0, Box.W, Box.H);
    return Label;
  }
  TEdit* Field(TWinControl* Parent, const char* Name, TBox Box, int TabOrder) {
    auto* Edit = new TEdit(this);
    Edit->SetName(Name);
    Edit->SetParent(Parent);
    Edit->SetBounds(Box.L, Box.T, Box.W, Box.H);
    Edit->SetReadOnly(true);
    Edit->SetTabOrder(TabOrder);
    TFont F = Edit->Font();
    F.Color = clMenuText;
    Edit->SetFont(F);
    return Edit;
  }
  TUpDown* Spin(TWinControl* Parent, const char* Name, TEdit* Edit, int Max, TBox Box) {
    auto* UpDown = new TUpDown(this);
    UpDown->SetName(Name);
    UpDown->SetParent(Parent);
    UpDown->SetBounds(Box.L, Box.T, Box.W, Box.H);
    UpDown->SetMax(Max);
    UpDown->SetAssociate(Edit);
    return UpDown;
  }
  TCheckBox* Check(TWinControl* Parent, const char* Name, const char* Caption, TBox Box,
                   int TabOrder) {
    auto* Item = new TCheckBox(this);
    Item->SetName(Name);
    Item->SetParent(Parent);
    Item->SetCaption(Caption);
    Item->SetBounds(Box.L, Box.T, Box.W, Box.H);
    Item->SetTabOrder(TabOrder);
    return Item;
  }
  TButton* Push(TWinControl* Parent, const char* Name, const char* Caption, TBox Box,
                int TabOrder) {
    auto* Button = new TButton(this);
    Button->SetName(Name);
    Button->SetParent(Parent);
    Button->SetCaption(Caption);
    Button->SetBounds(Box.L, Box.T, Box.W, Box.H);
    Button->SetTabOrder(TabOrder);
    return Button;
  }
};
