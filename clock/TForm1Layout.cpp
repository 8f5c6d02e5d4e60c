/*
 * Switches the clock window between its free layouts, Standard and Mini, and toggles the analog
 * face and staying on top. Both layout handlers mark their menu item, call LeaveTaskbar to take
 * the window out of any dock, place the panels, store the choice and end in ShowAfterLayout. The
 * check marks of the menu items are the state the handlers branch on.
 */
#include "clock/TForm1.h"

void TForm1::topset() {
  // With nothing stored the default "top" applies; lower case is needed because the menu handler
  // writes "Top".
  if (LowerCase(inifile->ReadString("Clock", "Status", "top")) == "top" &&
      !Taskleiste1->Checked()) {
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
    BringToFront();
  }
}

void TForm1::ImmerimVordergrund1Click(TObject*) {
  // Embedded in a panel the window stays where it is: the choice is only
  // stored, and the next free layout puts the window on top.
  const bool Embedded = Taskleiste1->Checked();
  if (ImmerimVordergrund1->Checked()) {
    if (!Embedded) SetFormStyle(fsNormal);
    ImmerimVordergrund1->SetChecked(false);
    inifile->WriteString("Clock", "Status", "Back");
  } else {
    if (!Embedded) {
      SetFormStyle(fsStayOnTop);
      BringToFront();
    }
    ImmerimVordergrund1->SetChecked(true);
    inifile->WriteString("Clock", "Status", "Top");
  }
}

void TForm1::LeaveTaskbar() {
  // The window was hidden while the tray item stood for it.
  FShowAfterLayout = FDock.InItem();
  // Leave clears what InItem reports, so the flag above has to be taken first.
  FDock.Leave();
  SetScale(0);
  Timer1->SetEnabled(false);
  SetParentWindow(0);
  SetBorderStyle(bsDialog);
  FDock.RestoreSmallCells();
  Panel3->SetWidth(56);
  // The stored place, read anew: a window dragged since the last close goes
  // back there. The default uses the size the window has before the layout.
  FPlace.Restore();
  if (ImmerimVordergrund1->Checked()) topset();
  Analoguhr1->SetEnabled(true);
}

void TForm1::Standard1Click(TObject*) {
  Standard1->SetChecked(true);
  LeaveTaskbar();
  Panel1->Show();
  Panel1->SetWidth(123);
  Panel3->SetBevelInner(bvNone);
  if (!AMClock1->Visible())
    Panel3->SetBounds(20, 38, Panel3->Width(), 17);
  else
    Panel3->SetBounds(85, 8, Panel3->Width(), Panel3->Height());
  Panel3->Show();
  SetBevelStrip(6, 40);
  Panel2->SetTop(46);
  SetBounds(Left(), Top(), StandardWidth, StandardHeight);
  AMClock1Second(nullptr, 0);
  inifile->WriteString("Clock", "Style", "Standard");
  LCD1Click(nullptr);
  ShowAfterLayout();
}

void TForm1::Mini1Click(TObject*) {
  Mini1->SetChecked(true);
  LeaveTaskbar();
  if (Analoguhr1->Checked()) {
    Panel1->Show();
    Panel1->SetWidth(52);
    SetBounds(Left(), Top(), 82, 69);
    SetBevelStrip(6, 40);
    Panel2->SetTop(46);
    LCD1Click(nullptr);
  } else {
    Panel3->Show();
    Panel1->Hide();
    Panel3->SetBevelInner(bvLowered);
    Panel3->SetBounds(20, 3, Panel3->Width(), 19);
    SetBevelStrip(3, 10);
    Panel2->SetTop(12);
    SetBounds(Left(), Top(), 85, 32);
    LCD1Click(nullptr);
    AMClock1Second(nullptr, 0);
  }
  // Taskleiste1Click and the dock's WaitForTray run this handler and then store "Taskbar" over
  // this value, so their write has to come second.
  inifile->WriteString("Clock", "Style", "Mini");
  ShowAfterLayout();
}

// Shows the window only when the layout just left was the tray item; at the start the flag is
// false and the window stays as it was.
void TForm1::ShowAfterLayout() {
  if (!FShowAfterLayout) return;
  FShowAfterLayout = false;
  SetDesignVisible(true);
  Show();
}

void TForm1::SetBevelStrip(int Top, int Height) {
  for (TBevel* B : {Bevel1, Bevel2}) B->SetBounds(B->Left(), Top, B->Width(), Height);
}

// Toggles from the present mark: checked means the analog face goes away. FormCreate therefore
// sets the opposite of the stored value before calling, so a stored true starts unchecked and ends
// checked.
void TForm1::Analoguhr1Click(TObject*) {
  TImage* BigCells[8] = {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8};
  if (Analoguhr1->Checked()) {
    for (TImage* C : BigCells) C->Show();
    Panel3->Show();
    if (!Mini1->Checked()) Panel3->SetBounds(20, 38, Panel3->Width(), 17);
    Panel4->SetTop(34);
    AMClock1->Hide();
    Analoguhr1->SetChecked(false);
  } else {
    for (TImage* C : BigCells) C->Hide();
    if (!Mini1->Checked()) Panel3->SetBounds(85, 11, Panel3->Width(), Panel3->Height());
    if (Mini1->Checked()) Panel3->Hide();
    Panel4->SetTop(30);
    AMClock1->Show();
    Analoguhr1->SetChecked(true);
  }
  // Mini has a window size for each face, 82 x 69 or 85 x 32, and picks it by the mark, which must
  // be flipped by now.
  if (Mini1->Checked()) Mini1Click(nullptr);
  inifile->WriteBool("Clock", "Analog", Analoguhr1->Checked());
}
