#include <algorithm>
#include <string_view>

#include "clock/TForm1.h"
#include "clock/TForm1Design.h"
#include "clock/TTrayArrangement.h"
#include "forms/Translate.h"

TWindowHandle trayclock = 0;

namespace {

// What the small cells need: "hh:mm" fits in the first 34 pixels, and hours
// stacked above minutes need 19 rows.
constexpr int HoursMinutesWidth = 34;
constexpr int StackedHeight = 20;
// The slot asked of a system tray, always the same: room for "hh:mm:ss".
// The tray decides the slot; a request that followed the slot given would
// have a tray that keeps the aspect answer with a wider one, without end.
constexpr int TrayWidth = 56;
constexpr int TrayHeight = 22;
// A tray that took the selection but has not taken the window in after this
// many watchdog ticks (3 s) counts as none. The trays here take it in within
// a fraction of a second; a clock that shows nothing for longer looks gone.
constexpr int EmbedWaitTicks = 30;

}  // namespace

TWindowHandle TForm1::FindTrayClock() {
  const TWindowHandle Tray = FWindows.FindWindow("Shell_TrayWnd", "");
  const TWindowHandle Notify = Tray ? FWindows.FindChildWindow(Tray, "traynotifywnd", "") : 0;
  return Notify ? FWindows.FindChildWindow(Notify, "trayclockwclass", nullptr) : 0;
}

void TForm1::Taskleiste1Click(TObject*) {
  Hide();
  if (Analoguhr1->Checked()) Analoguhr1Click(nullptr);
  if (!Mini1->Checked()) Mini1Click(nullptr);
  SetFormStyle(fsNormal);
  Analoguhr1->SetEnabled(false);
  trayclock = FindTrayClock();
  // Both halves in one replacement, as every stored place.
  inifile->WriteIntegers("Clock", {{"UhrposX", Left()}, {"UhrposY", Top()}});
  Panel3->Show();
  Panel3->SetBounds(0, 0, Panel3->Width(), Panel3->Height());
  SetBounds(0, 0, Width(), Height());
  SetBorderStyle(bsNone);
  if (trayclock) {
    const TRect Area = FWindows.GetClientRect(trayclock);
    // A panel's clock area keeps its own rules, in its own pixels.
    SetScale(1);
    Panel3->SetBounds(0, 0, Area.Right, Area.Bottom);
    SetBounds(0, 0, Area.Right, Area.Bottom);
    SetParentWindow(trayclock);
    FitSmallCells();
  } else {
    // The freedesktop tray: ask for room for the seconds. Once the tray has
    // taken the window in, the watchdog follows the slot it gave.
    FitTraySlot(TrayWidth, TrayHeight);
    if (!DockInTray(TrayWidth, TrayHeight)) {
      NoTaskbarArea();
      return;
    }
    FInTray = true;
    FTicksWithoutEmbed = 0;
  }
  Taskleiste1->SetChecked(true);
  FWaitingForTray = false;
  Timer1->SetEnabled(true);
  inifile->WriteString("Clock", "Style", "Taskbar");
  Show();
}

void TForm1::Timer1Timer(TObject*) {
  if (!FInTray) {
    FollowPanelArea();
  } else if (trayclock) {
    FollowTraySlot();
  } else if (++FTicksWithoutEmbed >= EmbedWaitTicks) {
    NoTaskbarArea();
    return;
  }
  Panel3->Invalidate();
}

void TForm1::FollowPanelArea() {
  if (!trayclock) return;
  const TRect Area = FWindows.GetClientRect(trayclock);
  if (Panel3->Width() == Area.Right) return;
  // The window stays in its place: inside another program's window a
  // resize goes through as it is.
  Panel3->SetBounds(0, 0, Area.Right, Area.Bottom - 1);
  SetBounds(Left(), Top(), Area.Right, Area.Bottom - 1);
  FitSmallCells();
}

void TForm1::FollowTraySlot() {
  // The tray sizes the window itself, to the slot it decided on, which may
  // be smaller than the window it puts ours in: the window's own size is
  // what there is to draw on.
  const TRect Own = FWindows.GetClientRect(Handle());
  if (Own.Right <= 0 || Own.Bottom <= 0) return;  // the window is being made anew
  if (Own.Right == FSlotWidth && Own.Bottom == FSlotHeight) return;
  // A slot that is no whole number of scaled pixels leaves the window a
  // little smaller than the slot: that size, coming back, is the slot laid
  // out already. Laying out again would resize without end against a tray
  // that keeps its slot.
  if (Own.Right == Width() * Scale() && Own.Bottom == Height() * Scale()) return;
  FitTraySlot(Own.Right, Own.Bottom);
}

void TForm1::FitTraySlot(int Width, int Height) {
  const TTrayArrangement Fit = TTrayArrangement::ForSlot(Width, Height);
  FSlotWidth = Width;
  FSlotHeight = Height;
  const int ScaledWidth = std::max(Width / Fit.Scale, 0),
            ScaledHeight = std::max(Height / Fit.Scale, 0);
  const auto Resize = [&] {
    Panel3->SetBounds(0, 0, ScaledWidth, ScaledHeight);
    SetBounds(Left(), Top(), ScaledWidth, ScaledHeight);
  };
  // The scale of the clock window alone: the menus and dialogs keep the
  // application's. On the way the window is never larger than before or
  // after, so that a tray never sees a size it might take for a wish.
  if (Fit.Scale > Scale()) {
    Resize();
    SetScale(Fit.Scale);
  } else {
    SetScale(Fit.Scale);
    Resize();
  }
  const bool WasTiny = FTinyDigits;
  PlaceSmallCells(Fit.Layout);
  // The cells now hold digits of the other size: the time in the new ones
  // at once, as a layout change shows it.
  if (FTinyDigits != WasTiny) AMClock1Second(nullptr, 0);
}

void TForm1::PlaceSmallCells(TTrayLayout Layout) {
  RestoreSmallCells();
  // The arrangement's cells, centred in the panel: the designed row moved
  // to the left edge of its room, or hours above minutes.
  const int W = TTrayArrangement::ContentWidth(Layout), H = TTrayArrangement::ContentHeight(Layout);
  const int Left = (Panel3->Width() - W) / 2, Top = (Panel3->Height() - H) / 2;
  if (Layout == TTrayLayout::HoursAboveMinutes) {
    Image11->SetBounds(Left, Top, 5, 9);
    Image12->SetBounds(Left + 6, Top, 5, 9);
    Image13->SetBounds(Left, Top + 10, 5, 9);
    Image14->SetBounds(Left + 6, Top + 10, 5, 9);
    Image9->Hide();
  } else if (Layout == TTrayLayout::TinyHoursAboveMinutes) {
    FTinyDigits = true;
    Image11->SetBounds(Left, Top, 3, 5);
    Image12->SetBounds(Left + 4, Top, 3, 5);
    Image13->SetBounds(Left, Top + 7, 3, 5);
    Image14->SetBounds(Left + 4, Top + 7, 3, 5);
    Image9->Hide();
  } else {
    const int DesignedLeft = Image11->Left();
    for (TImage* C : {Image11, Image12, Image9, Image13, Image14, Image10, Image15, Image16})
      C->SetBounds(C->Left() - DesignedLeft + Left, Top, C->Width(), C->Height());
  }
  for (TImage* C : {Image10, Image15, Image16})
    C->SetVisible(Layout == TTrayLayout::HoursMinutesSeconds);
}

void TForm1::NoTaskbarArea() {
  // Back to the free Mini layout. The stored choice stays, so that a tray
  // that comes later (or the next start) takes the clock in.
  Mini1Click(nullptr);
  inifile->WriteString("Clock", "Style", "Taskbar");
  FWaitingForTray = true;
  Show();
  if (FNoAreaReported) return;
  FNoAreaReported = true;
  FBoxes.MessageBox(
      Tr("Es wurde kein Uhrbereich einer Taskleiste und kein Infobereich (System Tray) gefunden. "
         "Die Uhr bleibt im Mini-Layout."),
      FAppTitle, MB_OK | MB_ICONINFORMATION);
}

void TForm1::Docked(TWindowHandle Socket) {
  // The tray has taken the window in: the watchdog follows its slot from now on.
  trayclock = Socket;
}

void TForm1::Undocked() {
  // The panel or tray ended or let the window go: back as a free Mini
  // window at the stored place, ready to go in again when a tray comes.
  trayclock = 0;
  if (!Taskleiste1->Checked()) return;
  Mini1Click(nullptr);
  inifile->WriteString("Clock", "Style", "Taskbar");
  FWaitingForTray = true;
  Show();
}

void TForm1::TrayAppeared() {
  if (FWaitingForTray && Mini1->Checked()) Taskleiste1Click(nullptr);
}

void TForm1::RestoreSmallCells() {
  FTinyDigits = false;
  for (const TControlRow<TForm1>& C : ClockControls) {
    if (!C.Parent || std::string_view(C.Parent) != "Panel3") continue;
    TControl& Cell = *C.Kind.Held(*this);
    Cell.SetBounds(C.Left, C.Top, C.Width, C.Height);
    Cell.Show();
  }
}

void TForm1::FitSmallCells() {
  RestoreSmallCells();
  const int W = Panel3->Width(), H = Panel3->Height();
  if (W < HoursMinutesWidth && H >= StackedHeight) {
    // Too narrow for "hh:mm" in a row: hours above minutes, centred.
    const int Left = (W - 11) / 2, Top = (H - 19) / 2;
    Image11->SetLeft(Left);
    Image12->SetLeft(Left + 6);
    Image13->SetBounds(Left, Top + 10, 5, 9);
    Image14->SetBounds(Left + 6, Top + 10, 5, 9);
    Image11->SetTop(Top);
    Image12->SetTop(Top);
    Image9->Hide();
  }
  for (TImage* C : {Image10, Image15, Image16}) C->SetVisible(W > 50);
}
