#include "clock/TTrayItem.h"

#include "alarm/TAlarmSettings.h"
#include "clock/TForm1.h"
#include "clock/TTrayIconPictures.h"
#include "clock/TTrayToolTip.h"
#include "forms/IWindowSystem.h"

TTrayItem::TTrayItem(TForm1& Form, IWindowSystem& Windows, ITrayItemService* Service)
    : FForm(Form), FWindows(Windows), FService(Service) {}

TTrayItem::~TTrayItem() {
  Withdraw();
}

bool TTrayItem::HostRunning() const {
  return FService && FService->HostRunning();
}

bool TTrayItem::Show() {
  if (!FService) return false;
  // An item whose host went away is still offered: it only waited.
  if (FState != TState::Lost && !FService->Show(*this, *FForm.PopupMenu1)) return false;
  FState = TState::Shown;
  if (!FPictures)
    FPictures = std::make_unique<TTrayIconPictures>(*FForm.ImageList2, *FForm.ImageList3);
  // A host that is new to the item has no pictures yet, whatever minute the
  // last ones were made in.
  const TLocalTime T = Now();
  FPictures->Show(T.Hour, T.Minute, FForm.StyleIndex());
  SendIcon();
  SendToolTip(T);
  return true;
}

void TTrayItem::Leave() {
  if (FState == TState::Shown) Withdraw();
}

void TTrayItem::Withdraw() {
  if (FState == TState::Hidden) return;
  FState = TState::Hidden;
  FService->Hide();
}

void TTrayItem::Tick(const TLocalTime& T, int Style) {
  if (FState != TState::Shown || !FPictures->Show(T.Hour, T.Minute, Style)) return;
  SendIcon();
  SendToolTip(T);
}

void TTrayItem::AlarmChanged() {
  if (FState == TState::Shown) SendToolTip(Now());
}

void TTrayItem::MenuChanged() {
  if (FState != TState::Hidden) FService->MenuChanged();
}

void TTrayItem::SendIcon() {
  FIcon.resize(TTrayIconPictures::Sizes.size());
  for (std::size_t I = 0; I < FIcon.size(); ++I) {
    const TIconPixmap& P = FPictures->Pixmap(I);
    FIcon[I].Width = P.Width();
    FIcon[I].Height = P.Height();
    FIcon[I].Argb.assign(P.Bytes().begin(), P.Bytes().end());
  }
  FService->SetIcon(FIcon);
}

void TTrayItem::SendToolTip(const TLocalTime& T) {
  std::optional<int> Alarm;
  if (FForm.inifile) {
    const TAlarmSettings Settings(*FForm.inifile);
    if (Settings.Active()) Alarm = Settings.AlarmMinute();
  }
  const TTrayToolTip Tip = TTrayToolTip::For(T, Alarm);
  FService->SetToolTip(Tip.Title, Tip.Description);
}

void TTrayItem::TrayItemActivated() {
  FForm.Wecker1Click(nullptr);
}

void TTrayItem::TrayItemMenuAsked(int X, int Y) {
  TPoint At{X, Y};
  if (X < 0 || Y < 0) {
    // No place from the host: at the pointer, or where it cannot be known,
    // in the primary monitor's middle.
    if (!FWindows.PointerPosition(At)) {
      const TRect M = FWindows.PrimaryMonitor();
      At = {(M.Left + M.Right) / 2, (M.Top + M.Bottom) / 2};
    }
  }
  FForm.PopupMenu1->SetPopupComponent(FForm.Panel3);
  FForm.PopupMenu1->Popup(At.X, At.Y);
}

void TTrayItem::TrayItemHostChanged(bool HostShown) {
  if (FState == TState::Hidden) return;
  if (!HostShown) {
    if (FState != TState::Shown) return;
    FState = TState::Lost;
    FForm.TrayItemLost();
    return;
  }
  if (FState == TState::Shown) {
    // A new host for the item shown: it hears the pictures afresh.
    SendIcon();
    SendToolTip(Now());
    return;
  }
  FForm.TrayItemBack();
}
