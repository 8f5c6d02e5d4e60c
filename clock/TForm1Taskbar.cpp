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
  Timer1->SetEnabled(true);
  inifile->WriteString("Clock", "Style", "Taskbar");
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

void TForm1::TrayAppeared() {
  if (FDock.WaitingForTray() && Mini1->Checked()) Taskleiste1Click(nullptr);
}
