#include "clock/TForm1.h"
#include "clock/TForm1Design.h"

void TForm1::FormCreate(TObject*) {
  FDisplay.CreateGlyphBuffer();
  // The program's one settings file, opened before the window was made.
  inifile = &FSettings;

  const bool Analog = inifile->ReadBool("Clock", "Analog", false);
  Analoguhr1->SetChecked(!Analog);
  Analoguhr1Click(nullptr);

  if (LowerCase(inifile->ReadString("Clock", "Status", "top")) == "top") {
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
    BringToFront();
    ImmerimVordergrund1->SetChecked(true);
  } else {
    SetFormStyle(fsNormal);
    ImmerimVordergrund1->SetChecked(false);
  }

  RestoreDisplayStyle();

  FPlace.Restore();

  RestoreLayout();
}

void TForm1::RestoreDisplayStyle() {
  // Only an exact match selects a style; anything else leaves the designed one.
  const std::string Display = inifile->ReadString("Clock", "Display", "LCD");
  for (const TDisplayStyle& S : DisplayStyles)
    if (Display == S.Display) (this->*S.Item)->SetChecked(true);
  LCD1Click(nullptr);
}

void TForm1::RestoreLayout() {
  const std::string Style = LowerCase(inifile->ReadString("Clock", "Style", "standard"));
  if (Style == "standard")
    Standard1Click(nullptr);
  else if (Style == "mini")
    Mini1Click(nullptr);
  else if (Style == "taskbar")
    Taskleiste1Click(nullptr);
}

void TForm1::FormShow(TObject*) {
  // The application window must never show up as a task of its own.
  FWindows.ShowWindow(FAppWindow, SW_HIDE);
}

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F1) FHelp.HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  // No tick may reach the settings once they are released.
  AMClock1->SetEnabled(false);
  FItem.Withdraw();
  FHelp.HelpCommand(HELP_QUIT, 0);
  // A position that cannot be saved is reported, but never keeps the clock
  // from closing.
  FProgram.Guarded([this] { FPlace.Save(); });
  inifile = nullptr;
  FDisplay.ReleaseGlyphBuffer();
  FProgram.Terminate();
}

void TForm1::MoveEnded() {
  FPlace.MoveEnded();
}

void TForm1::Rescaled(int OldScale) {
  FPlace.Rescaled(OldScale);
}

void TForm1::checkpos() {
  FPlace.checkpos();
}
