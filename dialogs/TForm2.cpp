#include "dialogs/TForm2.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "forms/SysUtils.h"

TForm2* Form2 = nullptr;

namespace {

// A control at its place, its help number both as help context and as tag,
// which the what's-this command reads.
template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, TRect Bounds, int Help,
        int TabOrder) {
  T* C = new T(Owner);
  C->SetName(Name);
  C->SetParent(Parent);
  C->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  C->SetHelpContext(Help);
  C->SetTag(Help);
  if constexpr (std::is_base_of_v<TWinControl, T>) C->SetTabOrder(TabOrder);
  return C;
}

// A borderless panel's label over the whole panel, carrying the panel's help
// number; its accelerator focuses Target.
TLabel* PanelLabel(TComponent* Owner, TPanel* Panel, const char* Name, const char* Caption,
                   TWinControl* Target) {
  Panel->SetBevelOuter(bvNone);
  auto* Label =
      Make<TLabel>(Owner, Panel, Name, TRect::Bounds(0, 0, Panel->Width(), Panel->Height()),
                   Panel->HelpContext(), 0);
  Label->SetCaption(Caption);
  Label->SetFocusControl(Target);
  return Label;
}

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
  SetCaption("Weckzeit: ");
  SetClientWidth(326);
  SetClientHeight(191);
  // F1 is answered for the focused control before the control sees it.
  SetKeyPreview(true);
  CreateControls();
  OnShow = [this](TObject* S) { FormShow(S); };
  OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { FormKeyDown(S, K, Sh); };
}

void TForm2::CreateControls() {
  Panel1 = Make<TPanel>(this, this, "Panel1", TRect::Bounds(20, 23, 52, 15), 31, 6);
  Edit1 = Make<TEdit>(this, this, "Edit1", TRect::Bounds(76, 20, 30, 21), 31, 4);
  UpDown1 = Make<TUpDown>(this, this, "UpDown1", TRect::Bounds(106, 20, 15, 21), 31, 2);
  Panel2 = Make<TPanel>(this, this, "Panel2", TRect::Bounds(130, 23, 47, 16), 32, 7);
  Edit2 = Make<TEdit>(this, this, "Edit2", TRect::Bounds(180, 20, 30, 21), 32, 5);
  UpDown2 = Make<TUpDown>(this, this, "UpDown2", TRect::Bounds(210, 20, 15, 21), 32, 3);
  CheckBox1 = Make<TCheckBox>(this, this, "CheckBox1", TRect::Bounds(247, 22, 62, 16), 33, 9);
  GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1", TRect::Bounds(17, 55, 293, 92), 0, 8);
  Panel3 = Make<TPanel>(this, GroupBox1, "Panel3", TRect::Bounds(14, 21, 73, 17), 36, 1);
  ComboBox1 = Make<TComboBox>(this, GroupBox1, "ComboBox1", TRect::Bounds(81, 19, 191, 21), 36, 2);
  CheckBox2 = Make<TCheckBox>(this, GroupBox1, "CheckBox2", TRect::Bounds(12, 56, 260, 13), 37, 0);
  Button1 = Make<TButton>(this, this, "Button1", TRect::Bounds(153, 157, 76, 23), 34, 0);
  Button2 = Make<TButton>(this, this, "Button2", TRect::Bounds(233, 157, 76, 23), 35, 1);

  Label1 = PanelLabel(this, Panel1, "Label1", "&Stunden:", Edit1);
  Label2 = PanelLabel(this, Panel2, "Label2", "&Minuten:", Edit2);
  Label3 = PanelLabel(this, Panel3, "Label3", "&Wecksound:", ComboBox1);
  for (TEdit* E : {Edit1, Edit2}) {
    E->SetText("0");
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
  CheckBox1->SetCaption("&Aktiviert");
  CheckBox1->SetChecked(true);
  GroupBox1->SetCaption("&Optionen");
  CheckBox2->SetCaption("&Nach dem Wecken Alarm deativieren");
  ComboBox1->OnClick = [this](TObject* S) { ComboBox1Click(S); };
  Button1->SetCaption("OK");
  Button1->SetDefault(true);
  Button1->OnClick = [this](TObject* S) { Button1Click(S); };
  Button2->SetCaption("Abbrechen");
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
  SetCaption("Weckzeit: " + Edit1->Text() + ":" + Edit2->Text());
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
