#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "FakePlatform.h"
#include "TickPlatform.h"
#include "forms/Accelerator.h"
#include "forms/TBitmap.h"
#include "forms/TListBox.h"
#include "forms/TProgressBar.h"
#include "forms/TShape.h"
#include "tests/common/TDemoDialog.h"

namespace {

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    Dialog->Show();
    Host = Platform.HostOf(*Dialog);
  }
  // The names of the controls Tab (or Shift+Tab) visits, starting from the
  // focused one.
  std::string TabWalk(int Steps, TShiftState Shift = 0) {
    std::string Walk;
    for (int I = 0; I < Steps; ++I) {
      Host->UserPresses(VK_TAB, Shift);
      Walk += (Walk.empty() ? "" : " ") + Dialog->ActiveControl()->Name();
    }
    return Walk;
  }

  FakePlatform Platform;
  TDemoDialog* Dialog = new TDemoDialog(Application);
  FakeWindowHost* Host = nullptr;
};

TEST_F(Controls, SpinButtonsStepTheFieldWithinTheRangeWithoutWrapping) {
  struct Case {
    const char* Start;
    int Direction;
    const char* Want;
  };
  // The step starts from what the field shows, whoever put it there.
  const Case Cases[] = {{"7", 1, "8"},  {"22", 1, "23"}, {"23", 1, "23"}, {"0", -1, "0"},
                        {"1", -1, "0"}, {"99", 1, "23"}, {"x", 1, "1"},   {"07", 1, "8"}};
  int Changes = 0, Clicks = 0;
  Dialog->Edit1->OnChange = [&](TObject*) { ++Changes; };
  Dialog->UpDown1->OnClick = [&](TObject*, TUDBtnType) { ++Clicks; };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Start << " " << C.Direction);
    Dialog->UpDown1->SetPosition(0);
    Dialog->Edit1->SetText(C.Start);
    Changes = Clicks = 0;
    Host->UserSpins(*Dialog->UpDown1, C.Direction);
    EXPECT_EQ(Dialog->Edit1->Text(), C.Want);
    const bool Moved = std::string(C.Start) != C.Want;
    EXPECT_EQ(Changes, Moved ? 1 : 0);
    EXPECT_EQ(Clicks, Moved ? 1 : 0);
    EXPECT_EQ(Host->Shown(*Dialog->Edit1), C.Want);
  }
}

TEST_F(Controls, ArrowKeysInAFieldStepItsSpinButtonsAndTheFieldTakesNoTyping) {
  Dialog->Edit2->SetText("58");
  Dialog->Edit2->SetFocus();
  EXPECT_TRUE(Host->UserPresses(VK_UP));
  EXPECT_EQ(Dialog->Edit2->Text(), "59");
  EXPECT_TRUE(Host->UserPresses(VK_UP));
  EXPECT_EQ(Dialog->Edit2->Text(), "59");
  for (int I = 0; I < 55; ++I) Host->UserPresses(VK_DOWN);
  // The dialog's own handler makes the plain number two digits at once.
  EXPECT_EQ(Dialog->Edit2->Text(), "04");
  EXPECT_EQ(Host->Shown(*Dialog->Edit2), "04");

  // Keys the field does not use itself go on to its peer.
  EXPECT_FALSE(Host->UserPresses('7'));
  Dialog->UpDown2->SetArrowKeys(false);
  EXPECT_FALSE(Host->UserPresses(VK_UP));
  EXPECT_EQ(Dialog->Edit2->Text(), "04");
  EXPECT_TRUE(Dialog->Edit2->ReadOnly());
}

TEST_F(Controls, AProgramChangeReachesThePeerSilentlyAndAUserChangeComesBackOnce) {
  int EditChanges = 0, Clicks = 0, ComboChanges = 0, ComboClicks = 0;
  Dialog->Edit1->OnChange = [&](TObject*) { ++EditChanges; };
  Dialog->CheckBox2->OnClick = [&](TObject*) { ++Clicks; };
  Dialog->ComboBox1->OnChange = [&](TObject*) { ++ComboChanges; };
  Dialog->ComboBox1->OnClick = [&](TObject*) { ++ComboClicks; };
  Dialog->ComboBox1->Items().Add("a.wav");
  Dialog->ComboBox1->Items().Add("b.wav");

  // The program: the peer follows; only the text raises its model's event.
  Host->Changes.clear();
  Dialog->Edit1->SetText("12");
  Dialog->CheckBox2->SetChecked(true);
  Dialog->ComboBox1->SetItemIndex(1);
  EXPECT_EQ(Host->Changes, (std::vector<std::string>{"Edit1", "CheckBox2", "ComboBox1"}));
  EXPECT_EQ(Host->Shown(*Dialog->Edit1), "12");
  EXPECT_EQ(Host->Shown(*Dialog->CheckBox2), "1");
  EXPECT_EQ(Host->Shown(*Dialog->ComboBox1), "b.wav");
  EXPECT_EQ(EditChanges, 1);
  EXPECT_EQ(Clicks + ComboChanges + ComboClicks, 0);

  // The user: each change comes back once, and nothing goes back to its peer.
  Host->Changes.clear();
  Host->UserTypes(*Dialog->Edit1, "13");
  Host->UserToggles(*Dialog->CheckBox2);
  Host->UserPicks(*Dialog->ComboBox1, 0);
  Host->UserPicks(*Dialog->ComboBox1, 0);
  EXPECT_TRUE(Host->Changes.empty());
  EXPECT_EQ(Dialog->Edit1->Text(), "13");
  EXPECT_FALSE(Dialog->CheckBox2->Checked());
  EXPECT_EQ(Dialog->ComboBox1->Text(), "a.wav");
  EXPECT_EQ(EditChanges, 2);
  EXPECT_EQ(Clicks, 1);
  // Picking the same item again is a pick (a sound plays again), not a change.
  EXPECT_EQ(ComboClicks, 2);
  EXPECT_EQ(ComboChanges, 1);

  // A handler that corrects the user's text sends the correction to the peer.
  Host->UserTypes(*Dialog->Edit2, "5");
  EXPECT_EQ(Host->Changes, std::vector<std::string>{"Edit2"});
  EXPECT_EQ(Host->Shown(*Dialog->Edit2), "05");
}

TEST_F(Controls, TheDropDownListPicksWithArrowsAndFirstLettersButTakesNoText) {
  TComboBox& Combo = *Dialog->ComboBox1;
  for (const char* Name : {"Zorbula.wav", "alarm.wav", "Bell.wav", "Buzz.wav"})
    Combo.Items().Add(Name);
  EXPECT_EQ(Combo.Items().IndexOf("ZORBULA.WAV"), 0);
  int Changes = 0;
  Combo.OnChange = [&](TObject*) { ++Changes; };
  Combo.SetFocus();
  struct Case {
    Word Key;
    const char* Want;
  };
  const Case Keys[] = {{VK_DOWN, "Zorbula.wav"}, {VK_DOWN, "alarm.wav"},   {'B', "Bell.wav"},
                       {'B', "Buzz.wav"},        {'B', "Bell.wav"},        {VK_END, "Buzz.wav"},
                       {VK_DOWN, "Buzz.wav"},    {VK_HOME, "Zorbula.wav"}, {VK_UP, "Zorbula.wav"},
                       {'Q', "Zorbula.wav"}};
  for (const Case& K : Keys) {
    EXPECT_TRUE(Host->UserPresses(K.Key));
    EXPECT_EQ(Combo.Text(), K.Want);
    EXPECT_EQ(Host->Shown(Combo), K.Want);
  }
  EXPECT_EQ(Changes, 7);

  Combo.Items().Clear();
  EXPECT_EQ(Combo.ItemIndex(), -1);
  EXPECT_EQ(Combo.Text(), "");
  EXPECT_EQ(Host->Shown(Combo), "");
}

TEST_F(Controls, EnterAndEscClickTheDefaultAndCancelButtons) {
  std::string Clicked;
  Dialog->Button1->OnClick = [&](TObject*) { Clicked += "OK "; };
  Dialog->Button2->OnClick = [&](TObject*) { Clicked += "Abbrechen "; };
  Dialog->Edit1->SetFocus();
  EXPECT_TRUE(Host->UserPresses(VK_RETURN));
  EXPECT_EQ(Dialog->ModalResult(), mrOk);
  EXPECT_TRUE(Host->UserPresses(VK_ESCAPE));
  EXPECT_EQ(Dialog->ModalResult(), mrCancel);
  // A focused button takes Enter itself.
  Dialog->Button2->SetFocus();
  Host->UserPresses(VK_RETURN);
  EXPECT_EQ(Clicked, "OK Abbrechen Abbrechen ");
  // A disabled default button is not pressed, and the key goes on.
  Dialog->Edit1->SetFocus();
  Dialog->Button1->SetEnabled(false);
  EXPECT_FALSE(Host->UserPresses(VK_RETURN));
  EXPECT_EQ(Clicked, "OK Abbrechen Abbrechen ");
}

TEST_F(Controls, AltWithAnAcceleratorActsOnTheCaptionThatMarksIt) {
  int Toggles = 0, OkClicks = 0;
  Dialog->CheckBox1->OnClick = [&](TObject*) { ++Toggles; };
  Dialog->Button1->SetCaption("&Los");
  Dialog->Button1->OnClick = [&](TObject*) { ++OkClicks; };

  EXPECT_TRUE(Host->UserPresses('M', ssAlt));
  EXPECT_EQ(Dialog->ActiveControl(), Dialog->Edit2);  // the label's FocusControl
  EXPECT_TRUE(Host->UserPresses('O', ssAlt));
  EXPECT_EQ(Dialog->ActiveControl(), Dialog->CheckBox2);  // first in the group
  EXPECT_TRUE(Host->UserPresses('A', ssAlt));
  EXPECT_EQ(Dialog->ActiveControl(), Dialog->CheckBox1);
  EXPECT_FALSE(Dialog->CheckBox1->Checked());
  EXPECT_EQ(Host->Shown(*Dialog->CheckBox1), "0");
  EXPECT_EQ(Toggles, 1);
  EXPECT_TRUE(Host->UserPresses('L', ssAlt));
  EXPECT_EQ(OkClicks, 1);
  // Without Alt, or a letter no caption marks, nothing happens.
  EXPECT_FALSE(Host->UserPresses('S'));
  EXPECT_FALSE(Host->UserPresses('Q', ssAlt));
  EXPECT_EQ(Dialog->ActiveControl(), Dialog->CheckBox1);

  EXPECT_EQ(AcceleratorKey("Tom && &Jerry"), 'J');
  EXPECT_EQ(AcceleratorKey("Tom && Jerry"), 0);
  EXPECT_EQ(StripAccelerator("&Stunden && mehr"), "Stunden & mehr");
}

TEST_F(Controls, TabVisitsTabStopsDepthFirstInTabOrderRoundTheEnd) {
  // On showing, the first tab stop has the focus.
  EXPECT_EQ(Dialog->ActiveControl(), Dialog->Button1);
  EXPECT_EQ(TabWalk(7), "Button2 Edit1 Edit2 CheckBox2 ComboBox1 CheckBox1 Button1");
  EXPECT_EQ(TabWalk(3, ssShift), "CheckBox1 ComboBox1 CheckBox2");
  // Hidden or disabled controls, and those inside a disabled group, are left out.
  Dialog->Edit2->SetVisible(false);
  Dialog->GroupBox1->SetEnabled(false);
  Dialog->Button1->SetFocus();
  EXPECT_EQ(TabWalk(4), "Button2 Edit1 CheckBox1 Button1");
  EXPECT_EQ(Host->Calls.back(), "Focus Button1");
}

TEST_F(Controls, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
  std::string Seen;
  Dialog->OnKeyDown = [&](TObject*, Word& Key, TShiftState) {
    Seen += static_cast<char>(Key);
    if (Key == 'X') Key = 0;
  };
  Dialog->Edit2->SetFocus();
  Host->UserPresses(VK_UP);
  EXPECT_EQ(Seen, "");  // a focused control has the keys to itself
  Dialog->SetKeyPreview(true);
  EXPECT_TRUE(Host->UserPresses('X'));
  EXPECT_FALSE(Host->UserPresses('Y'));
  EXPECT_EQ(Seen, "XY");
}

TEST_F(Controls, PeersFollowTheControlTreeAndAGoneControlLeavesNoFocus) {
  // Every control had its peer made when the form got its window, parents first.
  const auto& C = Host->Changes;
  const auto At = [&C](const char* Name) {
    return std::find(C.begin(), C.end(), Name) - C.begin();
  };
  EXPECT_LT(At("GroupBox1"), At("ComboBox1"));
  EXPECT_LT(At("Panel3"), At("Label3"));
  EXPECT_LT(At("Button2"), static_cast<long>(C.size()));
  EXPECT_EQ(Host->Shown(*Dialog->Label3), "&Wecksound:");

  // Moving a container brings everything inside it along.
  Host->Changes.clear();
  Dialog->GroupBox1->SetLeft(18);
  EXPECT_EQ(Host->Changes,
            (std::vector<std::string>{"GroupBox1", "Panel3", "Label3", "ComboBox1", "CheckBox2"}));
  Dialog->ComboBox1->SetFocus();
  delete Dialog->ComboBox1;
  EXPECT_EQ(Dialog->ActiveControl(), nullptr);
  EXPECT_EQ(Host->Shown(*Dialog->Label3), "&Wecksound:");
}

// A worker hands ticks to the UI thread all the time the dialog is open.
TEST(ModalShowing, ServesHandOffsUntilAButtonEndsIt) {
  TickPlatform Platform;
  auto* Dialog = new TDemoDialog(Application);
  std::atomic<bool> Stop{false};
  std::atomic<int> Ticks{0};
  std::thread Worker([&] {
    while (!Stop) Application->HandOffs().Synchronize(&Ticks, [&] { ++Ticks; });
  });
  Platform.WhileModal = [&](TForm& Form) {
    while (Ticks < 3) ASSERT_TRUE(Platform.RunHandOff());
    Platform.HostOf(Form)->UserPresses(VK_RETURN);
  };
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  Stop = true;
  while (Platform.RunHandOff(std::chrono::milliseconds(100))) {
  }
  Worker.join();
  EXPECT_GE(Ticks, 3);
  EXPECT_FALSE(Dialog->Visible());
  EXPECT_FALSE(Dialog->Modal());
}

TEST(ModalShowing, CloseEndsWithCancelUnlessOnCloseRefusesOrFails) {
  FakePlatform Platform;
  auto* Dialog = new TDemoDialog(Application);
  // The first close is refused, the second fails; the third one closes.
  int Attempts = 0;
  Dialog->OnClose = [&](TObject*, TCloseAction& Action) {
    if (++Attempts == 1) Action = caNone;
    if (Attempts == 2) throw std::runtime_error("Datei gesperrt");
  };
  int Rounds = 0;
  Platform.WhileModal = [&](TForm& Form) {
    ++Rounds;
    EXPECT_TRUE(Form.Visible());
    Form.Close();
  };
  EXPECT_EQ(Dialog->ShowModal(), mrCancel);
  EXPECT_EQ(Rounds, 3);
  ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Platform.Boxes.Boxes[0].Text, "Datei gesperrt");
  // Closed by a button's handler the button's result stays.
  Dialog->Button1->OnClick = [&](TObject*) { Dialog->Close(); };
  Platform.WhileModal = [&](TForm& Form) { Platform.HostOf(Form)->UserClicks(*Dialog->Button1); };
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
}

TEST(ModalShowing, ScreenCentreIsTakenOnTheFirstShowingOnly) {
  FakePlatform Platform;
  auto* Dialog = new TDemoDialog(Application);
  // The primary monitor right of and below another one.
  Platform.Windows.Primary = TRect::Bounds(100, 50, 1280, 1024);
  Dialog->ShowModal();
  EXPECT_EQ(Dialog->BoundsRect(), TRect::Bounds(100 + 477, 50 + 416, 326, 191));
  Dialog->SetLeft(10);
  Dialog->ShowModal();
  EXPECT_EQ(Dialog->Left(), 10);
}

// A form handed a service through CreateForm.
class TServedForm : public TForm {
 public:
  TServedForm(TComponent* Owner, IMessageBoxService& Boxes) : TForm(Owner), Boxes(Boxes) {}
  IMessageBoxService& Boxes;
};

TEST(Services, CreateFormHandsTheFormItsServices) {
  FakePlatform Platform;
  FakeMessageBoxService Boxes;
  TServedForm* Form = nullptr;
  Application->CreateForm(Form, Boxes);
  Form->Boxes.MessageBox("Hallo", "Zorbula", MB_OK);
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
}

TEST(GraphicControls, ShapeAndGroupFrameAndOpaqueLabelsAreDrawnIntoTheBitmap) {
  FakePlatform Platform;
  TForm Form(nullptr);
  Form.SetBorderStyle(bsNone);
  Form.SetBounds(0, 0, 40, 40);
  Form.SetColor(clSilver);
  TShape Shape(nullptr);
  Shape.SetParent(&Form);
  Shape.SetBounds(2, 2, 6, 1);
  Shape.SetPen(TPen{clBlue, 1});
  TShape Card(nullptr);
  Card.SetParent(&Form);
  Card.SetBounds(10, 2, 8, 6);
  Card.SetBrush(TBrush{clWhite});
  TGroupBox Group(nullptr);
  Group.SetParent(&Form);
  Group.SetBounds(0, 10, 30, 20);
  TLabel Opaque(nullptr), Clear(nullptr);
  for (TLabel* L : {&Opaque, &Clear}) L->SetParent(&Group);
  Opaque.SetBounds(4, 12, 5, 5);
  Clear.SetBounds(12, 12, 5, 5);
  Clear.SetTransparent(true);
  Group.SetColor(clGreen);
  TBitmap Out(40, 40, clRed);
  Form.Render(Out, TRect{0, 0, 40, 40});

  EXPECT_EQ(Out.Pixel(2, 2), clBlue);  // a one-pixel line in the pen's colour
  EXPECT_EQ(Out.Pixel(7, 2), clBlue);
  EXPECT_EQ(Out.Pixel(8, 2), clSilver);
  EXPECT_EQ(Out.Pixel(10, 2), clBlack);  // the card's outline and fill
  EXPECT_EQ(Out.Pixel(11, 3), clWhite);
  EXPECT_EQ(Out.Pixel(17, 7), clBlack);
  // The frame starts half a line (the 11 pixel font) below the top.
  EXPECT_EQ(Out.Pixel(5, 14), clGreen);
  EXPECT_EQ(Out.Pixel(5, 15), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Out.Pixel(5, 16), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(Out.Pixel(0, 20), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Out.Pixel(1, 20), ColorToRGB(clBtnHighlight));
  // Labels take the group's colour; a transparent one shows the frame below.
  Group.SetColor(clSilver);
  Opaque.SetColor(clYellow);
  Form.Render(Out, TRect{0, 0, 40, 40});
  EXPECT_EQ(Out.Pixel(6, 24), clYellow);
  EXPECT_EQ(Out.Pixel(14, 24), clSilver);
}

TEST(ListControls, ProgressStaysInItsRangeAndListSelectionsComeBackAsClicks) {
  FakePlatform Platform;
  TProgressBar Bar(nullptr);
  Bar.SetPosition(150);
  EXPECT_EQ(Bar.Position(), 100);
  Bar.SetMax(0);
  EXPECT_EQ(Bar.Position(), 0);
  Bar.SetMax(2000);
  Bar.SetPosition(1200);
  EXPECT_EQ(Bar.Position(), 1200);

  TListBox List(nullptr);
  int Clicks = 0;
  List.OnClick = [&](TObject*) { ++Clicks; };
  List.Items().Add("eins");
  List.Items().Add("zwei");
  List.SetItemIndex(1);
  List.UserSelect(0);
  List.UserSelect(5);
  EXPECT_EQ(List.ItemIndex(), 0);
  EXPECT_EQ(Clicks, 1);
  List.Items().Delete(0);
  List.Items().Delete(0);
  EXPECT_EQ(List.ItemIndex(), -1);
}

}  // namespace
