/*
 * Checks that TNoTask hides or restores the application's own window, using a fake window system
 * that records each show command. The fixture creates that window beside a foreign one of the same
 * title, and the tests then load components or show forms and compare the recorded commands. The
 * designer test looks instead at the exceptions raised for a wrong owner or a second component.
 */
#include "components/TNoTask.h"

#include <gtest/gtest.h>

#include "FakePlatform.h"
#include "forms/TForm.h"
#include "forms/TPanel.h"

namespace {

class NoTask : public ::testing::Test {
 protected:
  void SetUp() override {
    // Another program's window with the same title, found first by title alone.
    Platform.Windows.AddWindow("Editor", "Zorbula");
    Application->Initialize();
    Application->SetTitle("Zorbula");
    AppWindow = Application->Handle();
    // Drops what the setup itself may have recorded, so a test sees just its own commands.
    Platform.Windows.ShowCalls.clear();
  }
  std::vector<int> CommandsOnAppWindow() const {
    std::vector<int> R;
    for (const auto& [Window, Command] : Platform.Windows.ShowCalls) {
      // A command sent to the foreign window of the same title fails here.
      EXPECT_EQ(Window, AppWindow);
      R.push_back(Command);
    }
    return R;
  }

  FakePlatform Platform;
  TWindowHandle AppWindow = 0;
};

TEST_F(NoTask, HidesTheApplicationWindowWhenLoadedAndAtEveryShowing) {
  TForm Form(nullptr);
  auto* Hider = new TNoTask(&Form, &Platform.Windows, "Zorbula");
  EXPECT_TRUE(Hider->HideForm());
  EXPECT_TRUE(CommandsOnAppWindow().empty());
  Hider->Loaded();
  EXPECT_EQ(CommandsOnAppWindow(), std::vector<int>{SW_HIDE});
  Form.Show();
  Form.Hide();
  Form.Show();
  // One from Loaded and one from each Show; Hide adds none.
  EXPECT_EQ(CommandsOnAppWindow(), (std::vector<int>{SW_HIDE, SW_HIDE, SW_HIDE}));
}

TEST_F(NoTask, HideFormFalseRestoresAtOnceAndAtEveryShowing) {
  TForm Form(nullptr);
  auto* Hider = new TNoTask(&Form, &Platform.Windows, "Zorbula");
  Hider->SetHideForm(false);
  Form.Show();
  // The first comes from SetHideForm, the second from Show.
  EXPECT_EQ(CommandsOnAppWindow(), (std::vector<int>{SW_RESTORE, SW_RESTORE}));
}

TEST_F(NoTask, AComponentGoneNoLongerFollowsItsForm) {
  TForm Form(nullptr);
  delete new TNoTask(&Form, &Platform.Windows, "Zorbula");
  Form.Show();
  EXPECT_TRUE(CommandsOnAppWindow().empty());
}

TEST_F(NoTask, WithoutATitleOrAWindowSystemNothingIsTouched) {
  TForm Form(nullptr);
  (new TNoTask(&Form, &Platform.Windows, ""))->Loaded();
  (new TNoTask(&Form, nullptr, "Zorbula"))->Loaded();
  Form.Show();
  EXPECT_TRUE(Platform.Windows.ShowCalls.empty());
}

TEST_F(NoTask, TheDesignerRefusesAWrongOwnerAndASecondComponent) {
  TForm Form(nullptr);
  Form.SetDesigning(true);
  auto* First = new TNoTask(&Form, &Platform.Windows, "Zorbula");
  try {
    new TNoTask(&Form, &Platform.Windows, "Zorbula");
    FAIL() << "a second component was accepted";
  } catch (const TDuplicateComponent& E) {
    EXPECT_STREQ(E.what(), "There is already a TNoTask component on this Form");
  }
  // The refused component must not stay in its owner's list.
  EXPECT_EQ(Form.ComponentCount(), 1);
  // In the designer, loading changes nothing on the desktop.
  First->Loaded();
  EXPECT_TRUE(CommandsOnAppWindow().empty());

  TPanel Panel(nullptr);
  Panel.SetDesigning(true);
  try {
    // The owner is checked although no window system or title is given.
    new TNoTask(&Panel);
    FAIL() << "a panel was accepted as owner";
  } catch (const TFormNotOwner& E) {
    EXPECT_STREQ(E.what(), "The owner of TNoTask Component is not a TForm");
  }
  EXPECT_EQ(Panel.ComponentCount(), 0);

  // At run time the checks do not apply.
  Form.SetDesigning(false);
  EXPECT_NO_THROW(new TNoTask(&Form, &Platform.Windows, "Zorbula"));
}

}  // namespace
