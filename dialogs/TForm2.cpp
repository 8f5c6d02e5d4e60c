#include "dialogs/TForm2.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "forms/SysUtils.h"
#include "forms/TControlRow.h"
#include "forms/Translate.h"

TForm2* Form2 = nullptr;

namespace {

// The dialog's design: each control's help number is its help context and
// its tag, which the what's-this command reads. The labels lie over the whole
// of their borderless panels and carry the panels' help numbers.
constexpr TControlRow<TForm2> AlarmDialogDesign[] = {
    {"Panel1", ControlIn<&TForm2::Panel1>, nullptr, 20, 23, 52, 15, nullptr, 31, 6},
    {"Edit1", ControlIn<&TForm2::Edit1>, nullptr, 76, 20, 30, 21, "0", 31, 4},
    {"UpDown1", ControlIn<&TForm2::UpDown1>, nullptr, 106, 20, 15, 21, nullptr, 31, 2},
    {"Panel2", ControlIn<&TForm2::Panel2>, nullptr, 130, 23, 47, 16, nullptr, 32, 7},
    {"Edit2", ControlIn<&TForm2::Edit2>, nullptr, 180, 20, 30, 21, "0", 32, 5},
    {"UpDown2", ControlIn<&TForm2::UpDown2>, nullptr, 210, 20, 15, 21, nullptr, 32, 3},
    {"CheckBox1", ControlIn<&TForm2::CheckBox1>, nullptr, 247, 22, 62, 16, TrNoop("&Aktiviert"), 33,
     9},
    {"GroupBox1", ControlIn<&TForm2::GroupBox1>, nullptr, 17, 55, 293, 92, TrNoop("&Optionen"), 0,
     8},
    {"Panel3", ControlIn<&TForm2::Panel3>, "GroupBox1", 14, 21, 73, 17, nullptr, 36, 1},
    {"ComboBox1", ControlIn<&TForm2::ComboBox1>, "GroupBox1", 81, 19, 191, 21, nullptr, 36, 2},
    {"CheckBox2", ControlIn<&TForm2::CheckBox2>, "GroupBox1", 12, 56, 260, 13,
     TrNoop("&Nach dem Wecken Alarm deativieren"), 37, 0},
    {"Button1", ControlIn<&TForm2::Button1>, nullptr, 153, 157, 76, 23, TrNoop("OK"), 34, 0},
    {"Button2", ControlIn<&TForm2::Button2>, nullptr, 233, 157, 76, 23, TrNoop("Abbrechen"), 35, 1},
    {"Label1", ControlIn<&TForm2::Label1>, "Panel1", 0, 0, 52, 15, TrNoop("&Stunden:"), 31},
    {"Label2", ControlIn<&TForm2::Label2>, "Panel2", 0, 0, 47, 16, TrNoop("&Minuten:"), 32},
    {"Label3", ControlIn<&TForm2::Label3>, "Panel3", 0, 0, 73, 17, TrNoop("&Wecksound:"), 36},
};
static_assert(IsControlTable(AlarmDialogDesign));

// The minute field's number: up to nine decimal digits, or none.
std::optional<std::uint32_t> MinuteValue(const std::string& Text) {
  if (Text.size() > 9) return std::nullopt;
  return DecimalDigits(Text);
}

}  // namespace

TForm2::TForm2(TComponent* AOwner, const TAlarmDialogServices& Services)
    : TForm(AOwner),
      FSettings(Services.Settings),
      FSounds(Services.Sounds),
      FSound(Services.Sound),
      FHelp(Services.Help),
      FWhatsThis(Services.WhatsThis) {
  SetName("Form2");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetCaption(Tr("Weckzeit: "));
  SetClientWidth(326);
  SetClientHeight(191);
  // F1 is answered for the focused control before the control sees it.
  SetKeyPreview(true);
  CreateControls();
  OnShow = [this](TObject* S) { FormShow(S); };
  OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { FormKeyDown(S, K, Sh); };
}

void TForm2::CreateControls() {
  MakeControls(*this, AlarmDialogDesign);
  for (TPanel* P : {Panel1, Panel2, Panel3}) P->SetBevelOuter(bvNone);
  Label1->SetFocusControl(Edit1);
  Label2->SetFocusControl(Edit2);
  Label3->SetFocusControl(ComboBox1);
  for (TEdit* E : {Edit1, Edit2}) {
    E->SetReadOnly(true);
    TFont F = E->Font();
    F.Color = clMenuText;
    E->SetFont(F);
    E->OnChange = [this](TObject* S) { Edit1Change(S); };
  }
  UpDown1->SetMax(23);
  UpDown1->SetAssociate(Edit1);
  UpDown2->SetMax(59);
  UpDown2->SetAssociate(Edit2);
  CheckBox1->SetChecked(true);
  ComboBox1->OnClick = [this](TObject* S) { ComboBox1Click(S); };
  Button1->SetDefault(true);
  Button1->OnClick = [this](TObject* S) { Button1Click(S); };
  Button2->SetCancel(true);
  Button2->OnClick = [this](TObject* S) { Button2Click(S); };

  // The labels on Panel1 and Panel2 open their panel's menu.
  for (TControl* C :
       std::initializer_list<TControl*>{Panel1, Panel2, Edit1, Edit2, UpDown1, UpDown2, CheckBox1,
                                        CheckBox2, Label3, ComboBox1, Button1, Button2})
    C->SetPopupMenu(FWhatsThis);
}

void TForm2::FormShow(TObject*) {
  Edit1->SetText(FSettings.Hour());
  Edit2->SetText(FSettings.Minute());
  CheckBox1->SetChecked(FSettings.Active());
  CheckBox2->SetChecked(FSettings.OneShot());
  ComboBox1->Items().Clear();
  ComboBox1->SetItemIndex(-1);
  const std::vector<std::string> Names = FSounds.Names();
  for (const std::string& Name : Names) ComboBox1->Items().Add(Name);
  // The entry the alarm plays for the stored name.
  ComboBox1->SetItemIndex(TSoundFolder::IndexOf(Names, FSettings.Sound()));
}

void TForm2::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  for (TControl* C = ActiveControl(); C; C = C->Parent())
    if (C->HelpContext() != 0) {
      FHelp.HelpCommand(HELP_CONTEXTPOPUP, C->HelpContext());
      break;
    }
  Key = 0;
}

void TForm2::Edit1Change(TObject*) {
  // A minute that is no number (only a hand-edited file holds one) stays as
  // it is.
  const auto Minute = MinuteValue(Edit2->Text());
  if (Minute && *Minute < 10) Edit2->SetText("0" + std::to_string(*Minute));
  SetCaption(Tr("Weckzeit: ") + Edit1->Text() + ":" + Edit2->Text());
}

void TForm2::Button1Click(TObject*) {
  if (Edit1->Text().size() == 1) Edit1->SetText("0" + Edit1->Text());
  // A failed write raises, which leaves the dialog open with the later keys
  // unwritten and the display as it was.
  FSettings.Store({Edit1->Text(), Edit2->Text()}, ComboBox1->Text(), CheckBox1->Checked(),
                  CheckBox2->Checked());
  SetModalResult(mrOk);
}

void TForm2::Button2Click(TObject*) {
  Close();
}

void TForm2::ComboBox1Click(TObject*) {
  FSound.PlaySoundAsync(FSounds.PathOf(ComboBox1->Text()));
}

void TForm2::AlarmSwitchedOff() {
  CheckBox1->SetChecked(false);
  CheckBox2->SetChecked(false);
}
