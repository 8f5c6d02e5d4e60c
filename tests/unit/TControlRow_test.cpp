// Forms made from a table of controls: what a row sets, and which tables
// the compile-time check turns away.
#include "forms/TControlRow.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "forms/TButton.h"
#include "forms/TEdit.h"
#include "forms/TForm.h"
#include "forms/TGroupBox.h"
#include "forms/TLabel.h"
#include "forms/TPanel.h"

namespace {

// The pointers start out null, so after MakeControls a non-null one shows that a row filled it.
// Panel has no row in Good and has to stay null.
struct TSmallForm : TForm {
  using TForm::TForm;
  TGroupBox* Group = nullptr;
  TLabel* Label = nullptr;
  TEdit* Edit = nullptr;
  TButton* Button = nullptr;
  TPanel* Panel = nullptr;
};

using TRow = TControlRow<TSmallForm>;

// The Edit row names its parent "group" while the row above is "Group": parents are found in any
// letter case. The number after the text becomes both Tag and HelpContext, and the last one is the
// tab order, which the label leaves out.
constexpr TRow Good[] = {
    {"Group", ControlIn<&TSmallForm::Group>, nullptr, 5, 6, 100, 80, "&Gruppe", 0, 1},
    {"Label", ControlIn<&TSmallForm::Label>, "Group", 2, 3, 40, 13, "&Name:", 31},
    {"Edit", ControlIn<&TSmallForm::Edit>, "group", 45, 3, 50, 21, "07", 32, 0},
    {"Button", ControlIn<&TSmallForm::Button>, nullptr, 5, 90, 75, 23, "OK", 34, 0},
};
static_assert(IsControlTable(Good));

// A parent that comes later, or that is no windowed control.
constexpr TRow ParentAfter[] = {
    {"Label", ControlIn<&TSmallForm::Label>, "Group", 0, 0, 1, 1},
    {"Group", ControlIn<&TSmallForm::Group>, nullptr, 0, 0, 1, 1},
};
static_assert(!IsControlTable(ParentAfter));
constexpr TRow ParentNotWindowed[] = {
    {"Label", ControlIn<&TSmallForm::Label>, nullptr, 0, 0, 1, 1},
    {"Edit", ControlIn<&TSmallForm::Edit>, "Label", 0, 0, 1, 1},
};
// The order is right here, Label before Edit, so only the parent's class can make the check fail.
static_assert(!IsControlTable(ParentNotWindowed));
// A name twice, in any letter case.
constexpr TRow NameTwice[] = {
    {"Edit", ControlIn<&TSmallForm::Edit>, nullptr, 0, 0, 1, 1},
    {"EDIT", ControlIn<&TSmallForm::Button>, nullptr, 0, 0, 1, 1},
};
// The two rows fill different fields, so the clash lies in the names alone.
static_assert(!IsControlTable(NameTwice));
// A caption for a class that shows none, a tab order for a graphic control,
// a negative size.
constexpr TRow PanelCaption[] = {
    {"Panel", ControlIn<&TSmallForm::Panel>, nullptr, 0, 0, 1, 1, "x"}};
static_assert(!IsControlTable(PanelCaption));
constexpr TRow LabelTabOrder[] = {
    {"Label", ControlIn<&TSmallForm::Label>, nullptr, 0, 0, 1, 1, nullptr, 0, 2}};
// The null caption and the 0 are spelled out only so that the 2 lands in the tab order's place.
static_assert(!IsControlTable(LabelTabOrder));
constexpr TRow NegativeWidth[] = {{"Edit", ControlIn<&TSmallForm::Edit>, nullptr, 0, 0, -1, 1}};
static_assert(!IsControlTable(NegativeWidth));

TEST(ControlTable, EachRowMakesItsControlIntoItsField) {
  FakePlatform Platform;
  auto* Form = new TSmallForm(Application);
  MakeControls(*Form, Good);
  // These stop the test on a null pointer, since the lines below dereference all four.
  ASSERT_NE(Form->Group, nullptr);
  ASSERT_NE(Form->Label, nullptr);
  ASSERT_NE(Form->Edit, nullptr);
  ASSERT_NE(Form->Button, nullptr);
  EXPECT_EQ(Form->Panel, nullptr);
  EXPECT_EQ(Form->Label->Parent(), Form->Group);
  EXPECT_EQ(Form->Edit->Parent(), Form->Group);
  EXPECT_EQ(Form->Button->Parent(), Form);
  // The bounds count from the parent's corner: left stays 45 as in the row, without the group's
  // own 5 added.
  EXPECT_EQ(Form->Edit->BoundsRect(), TRect::Bounds(45, 3, 50, 21));
  EXPECT_EQ(Form->Group->Caption(), "&Gruppe");
  EXPECT_EQ(Form->Label->Caption(), "&Name:");
  EXPECT_EQ(Form->Edit->Text(), "07") << "an edit field's text";
  EXPECT_EQ(Form->Button->Caption(), "OK");
  // Equality alone would also hold if neither property were set, hence the check against 0. The
  // group is left out because its row gives 0.
  for (TControl* C : std::initializer_list<TControl*>{Form->Label, Form->Edit, Form->Button}) {
    EXPECT_EQ(C->Tag(), C->HelpContext()) << C->Name();
    EXPECT_NE(C->Tag(), 0) << C->Name();
  }
  EXPECT_EQ(Form->FindComponent("edit"), Form->Edit);
  // The group is made first yet comes second in the tab order, so the rows' numbers decide and not
  // the order of creation.
  EXPECT_EQ(Form->Group->TabOrder(), 1);
  EXPECT_EQ(Form->Button->TabOrder(), 0);
}

}  // namespace
