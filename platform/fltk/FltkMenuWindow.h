#pragma once

#include <FL/Fl_Menu_Window.H>

#include "forms/TMenuTracker.h"

class TPopupMenu;

// An open popup menu, drawn here so that F1 knows the highlighted item. The
// tracker decides what keys and the mouse do; this window draws the rows and
// holds the pointer and keyboard until the menu closes.
class FltkMenuWindow : public Fl_Menu_Window {
 public:
  FltkMenuWindow(TPopupMenu& Menu, int ScreenX, int ScreenY);

  // Shows the menu and returns how it closed.
  TMenuAction Run();
  const TMenuTracker& Tracker() const { return FTracker; }

  void draw() override;
  int handle(int Event) override;

 private:
  void DrawRow(const TMenuRow& Row, bool Highlighted);
  void Finish(TMenuAction Action);
  int HandleKey();

  TMenuTracker FTracker;
  TMenuAction FResult = TMenuAction::Stay;
  bool FDone = false;
  bool FPressed = false;
  bool FMoved = false;
  int FStartX = 0, FStartY = 0;
};
