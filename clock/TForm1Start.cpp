#include "clock/TForm1.h"
#include "clock/TForm1Design.h"

namespace {

// Along one axis, the window from Start, OldSize long, becomes NewSize long:
// the edge nearer its side of the monitor (from Low to High) stays, the
// start where both are as near.
int KeepNearerEdge(int Start, int OldSize, int NewSize, int Low, int High) {
  const int Before = Start - Low, After = High - (Start + OldSize);
  return After < Before ? Start + OldSize - NewSize : Start;
}

}  // namespace

void TForm1::FormCreate(TObject*) {
  GlyphBuffer = new TBitmap();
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

  RestorePlace();

  RestoreLayout();
}

void TForm1::RestorePlace() {
  // By default the top-right corner of the primary monitor, which need not
  // be the one at the screen's origin.
  const TRect Screen = FWindows.PrimaryMonitor();
  SetLeft(inifile->ReadInteger("Clock", "UhrposX", Screen.Right - Width() * Scale()));
  SetTop(inifile->ReadInteger("Clock", "UhrposY", Screen.Top));
  checkpos();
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
  FHelp.HelpCommand(HELP_QUIT, 0);
  // A position that cannot be saved is reported, but never keeps the clock
  // from closing.
  FProgram.Guarded([this] { SavePlace(); });
  inifile = nullptr;
  delete GlyphBuffer;
  GlyphBuffer = nullptr;
  FProgram.Terminate();
}

void TForm1::SavePlace() {
  if (Taskleiste1->Checked() || !inifile) return;
  // The server's word: under some compositors the window moves without
  // being told.
  const TPoint Place = ScreenOrigin();
  // Both halves in one replacement of the file: a kill between two writes
  // would keep a place the window never had.
  inifile->WriteIntegers("Clock", {{"UhrposX", Place.X}, {"UhrposY", Place.Y}});
}

void TForm1::MoveEnded() {
  FProgram.Guarded([this] { SavePlace(); });
}

void TForm1::Rescaled(int OldScale) {
  const TRect Screen = FWindows.PrimaryMonitor();
  // The server's word, as for a place saved.
  const TPoint At = ScreenOrigin();
  const int N = Scale();
  SetLeft(KeepNearerEdge(At.X, Width() * OldScale, Width() * N, Screen.Left, Screen.Right));
  SetTop(KeepNearerEdge(At.Y, Height() * OldScale, Height() * N, Screen.Top, Screen.Bottom));
  checkpos();
}

void TForm1::checkpos() {
  // The primary monitor's edges, wherever it lies on the screen. The place
  // is in screen pixels, and so is the window's size: the form's times its
  // scale.
  const TRect Screen = FWindows.PrimaryMonitor();
  const int W = Width() * Scale(), H = Height() * Scale();
  if (Left() > Screen.Right) SetLeft(Screen.Right - W);
  if (Top() > Screen.Bottom) SetTop(Screen.Bottom - H);
  if (Left() + W < Screen.Left) SetLeft(Screen.Left);
  if (Top() + H < Screen.Top) SetTop(Screen.Top);
}
