#include "clock/TTrayDock.h"

#include <algorithm>
#include <string_view>

#include "clock/TDigitalDisplay.h"
#include "clock/TForm1.h"
#include "clock/TForm1Design.h"
#include "clock/TTrayItem.h"
#include "clock/TTraySlotCells.h"
#include "forms/IMessageBoxService.h"
#include "forms/IWindowSystem.h"
#include "forms/Translate.h"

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

void TTrayDock::FindTrayClock() {
  const TWindowHandle Tray = FWindows.FindWindow("Shell_TrayWnd", "");
  const TWindowHandle Notify = Tray ? FWindows.FindChildWindow(Tray, "traynotifywnd", "") : 0;
  trayclock = Notify ? FWindows.FindChildWindow(Notify, "trayclockwclass", nullptr) : 0;
}

bool TTrayDock::Embed() {
  TForm1& F = FForm;
  if (trayclock) {
    const TRect Area = FWindows.GetClientRect(trayclock);
    // A panel's clock area keeps its own rules, in its own pixels.
    F.SetScale(1);
    F.Panel3->SetBounds(0, 0, Area.Right, Area.Bottom);
    F.SetBounds(0, 0, Area.Right, Area.Bottom);
    F.SetParentWindow(trayclock);
    FitSmallCells();
  } else if (FItem.HostRunning() && FWindows.SystemTrayIsProxy() && ShowItem()) {
    // KDE's proxy would only copy the docked window's pixels into an item:
    // an item of our own is sharper and has the menu in the desktop's style.
  } else {
    // The freedesktop tray: ask for room for the seconds. Once the tray has
    // taken the window in, the watchdog follows the slot it gave.
    FitTraySlot(TrayWidth, TrayHeight);
    if (F.DockInTray(TrayWidth, TrayHeight)) {
      FInTray = true;
      FTicksWithoutEmbed = 0;
    } else if (!FItem.HostRunning() || !ShowItem()) {
      NoTaskbarArea();
      return false;
    }
  }
  FWaitingForTray = false;
  return true;
}

bool TTrayDock::ShowItem() {
  if (!FItem.Show()) return false;
  FInItem = true;
  // Nor does the start show it.
  FForm.Hide();
  FForm.SetDesignVisible(false);
  return true;
}

bool TTrayDock::Watch() {
  if (FInItem) return true;
  if (!FInTray) {
    FollowPanelArea();
  } else if (trayclock) {
    FollowTraySlot();
  } else if (++FTicksWithoutEmbed >= EmbedWaitTicks) {
    NoTaskbarArea();
    return false;
  }
  return true;
}

void TTrayDock::FollowPanelArea() {
  if (!trayclock) return;
  TForm1& F = FForm;
  const TRect Area = FWindows.GetClientRect(trayclock);
  if (F.Panel3->Width() == Area.Right) return;
  // The window stays in its place: inside another program's window a
  // resize goes through as it is.
  F.Panel3->SetBounds(0, 0, Area.Right, Area.Bottom - 1);
  F.SetBounds(F.Left(), F.Top(), Area.Right, Area.Bottom - 1);
  FitSmallCells();
}

void TTrayDock::FollowTraySlot() {
  TForm1& F = FForm;
  // The tray sizes the window itself, to the slot it decided on, which may
  // be smaller than the window it puts ours in: the window's own size is
  // what there is to draw on.
  const TRect Own = FWindows.GetClientRect(F.Handle());
  if (Own.Right <= 0 || Own.Bottom <= 0) return;  // the window is being made anew
  if (Own.Right == FSlotWidth && Own.Bottom == FSlotHeight) return;
  // A slot that is no whole number of scaled pixels leaves the window a
  // little smaller than the slot: that size, coming back, is the slot laid
  // out already. Laying out again would resize without end against a tray
  // that keeps its slot.
  if (Own.Right == F.Width() * F.Scale() && Own.Bottom == F.Height() * F.Scale()) return;
  FitTraySlot(Own.Right, Own.Bottom);
}

void TTrayDock::FitTraySlot(int Width, int Height) {
  TForm1& F = FForm;
  const TTrayArrangement Fit = TTrayArrangement::ForSlot(Width, Height);
  FSlotWidth = Width;
  FSlotHeight = Height;
  const int ScaledWidth = std::max(Width / Fit.Scale, 0),
            ScaledHeight = std::max(Height / Fit.Scale, 0);
  const auto Resize = [&] {
    F.Panel3->SetBounds(0, 0, ScaledWidth, ScaledHeight);
    F.SetBounds(F.Left(), F.Top(), ScaledWidth, ScaledHeight);
  };
  // The scale of the clock window alone: the menus and dialogs keep the
  // application's. On the way the window is never larger than before or
  // after, so that a tray never sees a size it might take for a wish.
  if (Fit.Scale > F.Scale()) {
    Resize();
    F.SetScale(Fit.Scale);
  } else {
    F.SetScale(Fit.Scale);
    Resize();
  }
  const bool WasTiny = FDisplay.TinyDigits();
  PlaceSmallCells(Fit.Layout);
  // The cells now hold digits of the other size: the time in the new ones
  // at once, as a layout change shows it.
  if (FDisplay.TinyDigits() != WasTiny) F.AMClock1Second(nullptr, 0);
}

void TTrayDock::PlaceSmallCells(TTrayLayout Layout) {
  TForm1& F = FForm;
  RestoreSmallCells();
  if (Layout == TTrayLayout::TinyHoursAboveMinutes) FDisplay.SetTinyDigits(true);
  const TTraySlotCells Cells{F.Image11, F.Image12, F.Image9,  F.Image13,
                             F.Image14, F.Image10, F.Image15, F.Image16};
  Cells.Place(Layout, F.Panel3->Width(), F.Panel3->Height());
}

void TTrayDock::WaitForTray() {
  FForm.Mini1Click(nullptr);
  FForm.inifile->WriteString("Clock", "Style", "Taskbar");
  FWaitingForTray = true;
  FForm.Show();
}

void TTrayDock::NoTaskbarArea() {
  WaitForTray();
  if (FNoAreaReported) return;
  FNoAreaReported = true;
  FBoxes.MessageBox(
      Tr("Es wurde kein Uhrbereich einer Taskleiste und kein Infobereich (System Tray) gefunden. "
         "Die Uhr bleibt im Mini-Layout."),
      FCaption, MB_OK | MB_ICONINFORMATION);
}

void TTrayDock::Docked(TWindowHandle Socket) {
  trayclock = Socket;
}

void TTrayDock::Undocked() {
  trayclock = 0;
  if (!FForm.Taskleiste1->Checked()) return;
  WaitForTray();
}

void TTrayDock::Leave() {
  FItem.Leave();
  FWaitingForTray = false;
  FInTray = false;
  FInItem = false;
  FSlotWidth = FSlotHeight = 0;
}

void TTrayDock::RestoreSmallCells() {
  FDisplay.SetTinyDigits(false);
  for (const TControlRow<TForm1>& C : ClockControls) {
    if (!C.Parent || std::string_view(C.Parent) != "Panel3") continue;
    TControl& Cell = *C.Kind.Held(FForm);
    Cell.SetBounds(C.Left, C.Top, C.Width, C.Height);
    Cell.Show();
  }
}

void TTrayDock::FitSmallCells() {
  TForm1& F = FForm;
  RestoreSmallCells();
  const int W = F.Panel3->Width(), H = F.Panel3->Height();
  if (W < HoursMinutesWidth && H >= StackedHeight) {
    // Too narrow for "hh:mm" in a row: hours above minutes, centred.
    const int Left = (W - 11) / 2, Top = (H - 19) / 2;
    F.Image11->SetLeft(Left);
    F.Image12->SetLeft(Left + 6);
    F.Image13->SetBounds(Left, Top + 10, 5, 9);
    F.Image14->SetBounds(Left + 6, Top + 10, 5, 9);
    F.Image11->SetTop(Top);
    F.Image12->SetTop(Top);
    F.Image9->Hide();
  }
  for (TImage* C : {F.Image10, F.Image15, F.Image16}) C->SetVisible(W > 50);
}
