#pragma once

#include <FL/Fl_Menu_Window.H>

#include "forms/TMenuTracker.h"

class IUiSession;
class TPopupMenu;

// An open popup menu, drawn here so that F1 knows the highlighted item. The
// tracker decides what keys and the mouse do; this window draws the rows and
// holds the pointer and keyboard until the menu closes.
class FltkMenuWindow : public Fl_Menu_Window {
 public:
  // The menu closes as Esc would when the session quits.
  FltkMenuWindow(TPopupMenu& Menu, int ScreenX, int ScreenY, const IUiSession& Session);

  // Shows the menu and returns how it closed.
  TMenuAction Run();
  const TMenuTracker& Tracker() const { return FTracker; }

  void draw() override;
  int handle(int Event) override;

 private:
  void DrawRow(const TMenuRow& Row, bool Highlighted);
  // Fills a rectangle given in the menu's units, N window pixels each.
  void Fill(int X, int Y, int W, int H) const;
  void Finish(TMenuAction Action);
  int HandleKey();

  TMenuTracker FTracker;
  const IUiSession& FSession;
  // The platform's scale when the menu opened: the rows' units are
  // FScale x FScale pixels, the text is drawn FScale times as large.
  int FScale;
  TMenuAction FResult = TMenuAction::Stay;
  bool FDone = false;
  bool FPressed = false;
  bool FMoved = false;
  int FStartX = 0, FStartY = 0;
};
