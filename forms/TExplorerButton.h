#pragma once

#include "forms/TGraphicControl.h"

class TPopupMenu;

// A small flat button that drops a menu down below itself when pressed.
class TExplorerButton : public TGraphicControl {
 public:
  explicit TExplorerButton(TComponent* AOwner);

  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* M) { FDropdownMenu = M; }

  void Paint(TCanvas& Canvas, TPoint Origin) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  TPopupMenu* FDropdownMenu = nullptr;
};
