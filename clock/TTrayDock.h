#pragma once

#include <string>
#include <utility>

#include "clock/TTrayArrangement.h"
#include "forms/IWindowHost.h"

class IMessageBoxService;
class IWindowSystem;
class TDigitalDisplay;
class TForm1;
class TTrayItem;

// The clock window in the taskbar layout: the panel's clock area it sits in
// or the system tray's slot it was given, the watchdog that follows either,
// the wait for a tray that took the request but has not taken the window in,
// and the wait for a tray to come when there is none. It lays the small
// cells out for the room it has.
class TTrayDock {
 public:
  TTrayDock(TForm1& Form, TDigitalDisplay& Display, IWindowSystem& Windows, TTrayItem& Item,
            IMessageBoxService& Boxes, std::string Caption)
      : FForm(Form),
        FDisplay(Display),
        FWindows(Windows),
        FItem(Item),
        FBoxes(Boxes),
        FCaption(std::move(Caption)) {}

  // The area the window sits in: a panel's clock area, found once when the
  // layout is entered, or the socket of the tray that took it in.
  TWindowHandle trayclock = 0;

  // Looks for a panel's clock area through the classes of its windows.
  void FindTrayClock();
  // The window, frameless at the top-left corner, goes into the area found,
  // or asks a system tray for a slot; where there is neither, or the tray
  // is KDE's proxy, the clock becomes an item of the desktop's own tray if
  // a host for one runs. False where there is none of these: the window is
  // back in the Mini layout, waiting for a tray, and the user is told once.
  bool Embed();
  // The clock is shown as a tray item, not as a window.
  bool InItem() const { return FInItem; }
  // The watchdog's tick. False when a tray never took the window in and the
  // window went back to the Mini layout.
  bool Watch();
  // The tray has taken the window in: the watchdog follows its slot.
  void Docked(TWindowHandle Socket);
  // The panel or tray ended or let the window go: back as a free Mini
  // window at the stored place, ready to go in again when a tray comes.
  void Undocked();
  // The taskbar layout is wanted, but its panel or tray is not there (yet).
  bool WaitingForTray() const { return FWaitingForTray; }
  // The free layouts: no slot, no wait, the small cells as designed.
  void Leave();
  // The small cells in their designed places, all shown.
  void RestoreSmallCells();

 private:
  // The watchdog's two ways: a panel's clock area as the layout has it
  // (its width followed, one pixel less high), or the slot a system tray
  // gave, which is the window's own size.
  void FollowPanelArea();
  void FollowTraySlot();
  // Lays out for a tray's slot of Width x Height screen pixels: the largest
  // scale and the fullest arrangement of the small cells that fit.
  void FitTraySlot(int Width, int Height);
  void PlaceSmallCells(TTrayLayout Layout);
  // The small cells for the panel's area: seconds only where it is wider
  // than 50, hours above minutes where "hh:mm" does not fit.
  void FitSmallCells();
  // Neither a panel's clock area nor a system tray (or a tray that does not
  // take the window in): the Mini layout, and the user is told once.
  void NoTaskbarArea();
  // Back in the Mini layout with the taskbar layout still the stored
  // choice, so that a tray that comes later (or the next start) takes the
  // clock in.
  void WaitForTray();
  bool ShowItem();

  TForm1& FForm;
  TDigitalDisplay& FDisplay;
  IWindowSystem& FWindows;
  TTrayItem& FItem;
  IMessageBoxService& FBoxes;
  const std::string FCaption;
  // The layout went into a system tray rather than a panel's clock area,
  // and the watchdog's ticks since, while the tray has not taken it in.
  bool FInTray = false;
  bool FInItem = false;
  int FTicksWithoutEmbed = 0;
  // The tray's slot the window was last laid out for, in screen pixels.
  int FSlotWidth = 0, FSlotHeight = 0;
  bool FWaitingForTray = false;
  bool FNoAreaReported = false;
};
