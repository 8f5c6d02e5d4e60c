#include "clock/TWindowPlace.h"

#include "clock/TForm1.h"
#include "forms/IProgramControl.h"
#include "forms/IWindowSystem.h"

namespace {

// Along one axis, the window from Start, OldSize long, becomes NewSize long:
// the edge nearer its side of the monitor (from Low to High) stays, the
// start where both are as near.
int KeepNearerEdge(int Start, int OldSize, int NewSize, int Low, int High) {
  const int Before = Start - Low, After = High - (Start + OldSize);
  return After < Before ? Start + OldSize - NewSize : Start;
}

}  // namespace

void TWindowPlace::Restore() {
  // By default the top-right corner of the primary monitor, which need not
  // be the one at the screen's origin.
  const TRect Screen = FWindows.PrimaryMonitor();
  const TIniFile& Settings = *FForm.inifile;
  FForm.SetLeft(
      Settings.ReadInteger("Clock", "UhrposX", Screen.Right - FForm.Width() * FForm.Scale()));
  FForm.SetTop(Settings.ReadInteger("Clock", "UhrposY", Screen.Top));
  checkpos();
}

void TWindowPlace::Save() {
  if (FForm.Taskleiste1->Checked() || !FForm.inifile) return;
  // The server's word: under some compositors the window moves without
  // being told.
  Store(FForm.ScreenOrigin());
}

void TWindowPlace::Store(TPoint Place) {
  // Both halves in one replacement of the file: a kill between two writes
  // would keep a place the window never had.
  FForm.inifile->WriteIntegers("Clock", {{"UhrposX", Place.X}, {"UhrposY", Place.Y}});
}

void TWindowPlace::MoveEnded() {
  FProgram.Guarded([this] { Save(); });
}

void TWindowPlace::Rescaled(int OldScale) {
  const TRect Screen = FWindows.PrimaryMonitor();
  // The server's word, as for a place saved.
  const TPoint At = FForm.ScreenOrigin();
  const int N = FForm.Scale(), W = FForm.Width(), H = FForm.Height();
  FForm.SetLeft(KeepNearerEdge(At.X, W * OldScale, W * N, Screen.Left, Screen.Right));
  FForm.SetTop(KeepNearerEdge(At.Y, H * OldScale, H * N, Screen.Top, Screen.Bottom));
  checkpos();
}

void TWindowPlace::checkpos() {
  // The primary monitor's edges, wherever it lies on the screen. The place
  // is in screen pixels, and so is the window's size: the form's times its
  // scale.
  const TRect Screen = FWindows.PrimaryMonitor();
  const int W = FForm.Width() * FForm.Scale(), H = FForm.Height() * FForm.Scale();
  if (FForm.Left() > Screen.Right) FForm.SetLeft(Screen.Right - W);
  if (FForm.Top() > Screen.Bottom) FForm.SetTop(Screen.Bottom - H);
  if (FForm.Left() + W < Screen.Left) FForm.SetLeft(Screen.Left);
  if (FForm.Top() + H < Screen.Top) FForm.SetTop(Screen.Top);
}
