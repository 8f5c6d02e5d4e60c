#include "clock/TForm1.h"

void TForm1::Taskleiste1Click(TObject*) {
  Hide();
  if (Analoguhr1->Checked()) Analoguhr1Click(nullptr);
  if (!Mini1->Checked()) Mini1Click(nullptr);
  SetFormStyle(fsNormal);
  Analoguhr1->SetEnabled(false);
  FDock.FindTrayClock();
  FPlace.Store({Left(), Top()});
  Panel3->Show();
  Panel3->SetBounds(0, 0, Panel3->Width(), Panel3->Height());
  SetBounds(0, 0, Width(), Height());
  SetBorderStyle(bsNone);
  if (!FDock.Embed()) return;
  Taskleiste1->SetChecked(true);
  // A host that draws the menu heard of it with Mini's mark, the way here.
  FItem.MenuChanged();
  inifile->WriteString("Clock", "Style", "Taskbar");
  // As a tray item the host shows the clock: the window stays hidden and
  // has nothing to follow.
  if (FDock.InItem()) return;
  Timer1->SetEnabled(true);
  Show();
}

void TForm1::Timer1Timer(TObject*) {
  if (FDock.Watch()) Panel3->Invalidate();
}

void TForm1::Docked(TWindowHandle Socket) {
  FDock.Docked(Socket);
}

void TForm1::Undocked() {
  FDock.Undocked();
}

void TForm1::TrayItemLost() {
  // As when a tray lets the window go: a free Mini window that still wants
  // the taskbar layout.
  FDock.Undocked();
}

void TForm1::TrayItemBack() {
  if (FDock.WaitingForTray() && Mini1->Checked())
    Taskleiste1Click(nullptr);
  else
    FItem.Withdraw();  // the user chose another layout meanwhile
}

void TForm1::TrayAppeared() {
  if (FDock.WaitingForTray() && Mini1->Checked()) Taskleiste1Click(nullptr);
}
