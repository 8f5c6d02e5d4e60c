#pragma once

#include <vector>

#include "forms/TControl.h"

// A control with a window of its own: it holds child controls and catches the
// mouse over its area for itself and its graphic children.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  bool IsWindowed() const override { return true; }
  const std::vector<TControl*>& Controls() const { return FControls; }
  int ControlCount() const { return static_cast<int>(FControls.size()); }

  // Tab order among the parent's windowed children; a control takes the
  // next free place when it is put on a parent. Ties keep creation order.
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int V) { FTabOrder = V; }
  bool TabStop() const { return FTabStop; }
  // The windowed controls inside this one, depth first in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  void SetTabStop(bool V) { FTabStop = V; }
  // Visible and enabled up to the form, and a kind of control that takes focus.
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();

  // Keys reach the focused control: first OnKeyDown (which may clear Key),
  // then KeyDown, which returns true for a key the control used itself.
  TKeyEvent OnKeyDown;
  virtual bool KeyDown(Word& Key, TShiftState Shift);

  // Where the client area starts, relative to the control's top-left.
  virtual TPoint ClientOffset() const { return {0, 0}; }
  virtual TRect ClientRect() const { return TRect{0, 0, Width(), Height()}; }

  // Fills the background with the control's colour.
  void Paint(TCanvas& Canvas, TPoint Origin) override;
  // Draws this control, then its graphic children, then its windowed
  // children above them, all within Clip.
  void PaintTree(TCanvas& Canvas, TPoint Origin, const TRect& Clip);

  // The control that takes the mouse at (X, Y), relative to this control's
  // top-left: a windowed child, a graphic child, or this control itself.
  // Local receives the point relative to the control found.
  TControl* ControlAtPos(int X, int Y, TPoint& Local);

 protected:
  // Whether the control is of a kind that takes the keyboard.
  virtual bool AcceptsFocus() const { return false; }

 private:
  friend class TControl;
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);

  std::vector<TControl*> FControls;
  int FTabOrder = -1;
  bool FTabStop = false;
};
