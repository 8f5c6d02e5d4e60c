#pragma once

#include "forms/TComponent.h"
#include "forms/TFont.h"

class TWinControl;
class TForm;
class TPopupMenu;
class TCanvas;

// Anything with bounds on a form. Positions are relative to the parent's
// client area.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* Parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int V) { SetBounds(FLeft, FTop, FWidth, V); }
  virtual void SetBounds(int Left, int Top, int Width, int Height);
  TRect BoundsRect() const { return TRect::Bounds(FLeft, FTop, FWidth, FHeight); }

  bool Visible() const { return FVisible; }
  void SetVisible(bool V);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to the form visible too.
  bool Showing() const;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V);

  // The colour in effect: the parent's while ParentColor is on.
  TColor Color() const;
  void SetColor(TColor C);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool V);

  // The font in effect: the parent's while ParentFont is on (the default).
  const TFont& Font() const;
  void SetFont(const TFont& F);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool V);

  // A control without a menu of its own offers its parent's.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* M) { FPopupMenu = M; }
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int V) { FHelpContext = V; }
  // The pointer's shape over the control, unless the application's cursor
  // overrides it.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor C) { FCursor = C; }
  // A short text shown near the pointer while it rests on the control, when
  // ShowHint is on.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& H) { FHint = H; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool V) { FShowHint = V; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

  // Windowed controls catch the mouse for themselves; graphic controls are
  // drawn on, and found through, their parent.
  virtual bool IsWindowed() const { return false; }
  // True for a form, the top of a tree of controls that has a window.
  virtual bool IsForm() const { return false; }
  TForm* ParentForm() const;
  // The control's top-left in its form's window, frame included.
  TPoint WindowOrigin() const;
  // A point of the control on the screen, wherever its window sits.
  TPoint ClientToScreen(TPoint P) const;

  // Marks the control's area for redrawing.
  void Invalidate();
  // Marks part of it, in the control's own coordinates.
  void InvalidateArea(const TRect& Area);
  // Redraws the control on the screen before returning.
  void Repaint();

  // Draws the control with its top-left at Origin of the canvas' bitmap.
  virtual void Paint(TCanvas& Canvas, TPoint Origin);
  // True where Paint sets every pixel of the control's bounds, so that what
  // lies beneath it there need not be painted first.
  virtual bool Opaque() const { return false; }

  // Alt with a letter or digit: the control whose caption marks it acts and
  // returns true.
  virtual bool DialogChar(Word Key);

  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void Click();
  virtual void DblClick();

 protected:
  // Tells the form's window that the control (and what lies inside it)
  // changed, so that its platform widget follows without raising events.
  void Changed();
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void BoundsChanged() {}

 private:
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  TPopupMenu* FPopupMenu = nullptr;
  int FHelpContext = 0;
  TCursor FCursor = crDefault;
  std::string FHint;
  bool FShowHint = false;
  TFont FFont;
  bool FParentFont = true;
};
