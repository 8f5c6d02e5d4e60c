#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/IWindowHost.h"
#include "forms/TWinControl.h"

class TBitmap;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TPosition { poDesigned, poScreenCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// What a press at a point of the window means.
enum class THitTest { Nowhere, Caption, Client };

// A top-level window. Left, Top, Width and Height are its outer bounds, frame
// included; children sit in the client area inside the frame.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  int ClientWidth() const { return Width() - 2 * FrameWidth().X; }
  int ClientHeight() const { return Height() - 2 * FrameWidth().Y; }
  void SetClientWidth(int W) { SetWidth(W + 2 * FrameWidth().X); }
  void SetClientHeight(int H) { SetHeight(H + 2 * FrameWidth().Y); }
  TPoint ClientOffset() const override { return FrameWidth(); }
  bool IsForm() const override { return true; }
  TRect ClientRect() const override;
  // Thickness of the frame the form draws itself (sides, top and bottom).
  TPoint FrameWidth() const;
  // Whether the window manager decorates the window with a title bar.
  bool Decorated() const { return FBorderStyle != bsNone && HasTitleBar(); }

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle S);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle S);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& C);
  // With KeyPreview the form's OnKeyDown sees every key before the focused
  // control; without it, only keys that arrive while no control has focus.
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool V) { FKeyPreview = V; }
  // Off, the window manager offers no close command for the window and its
  // close requests are ignored; the program's own Close works as ever.
  bool CloseCommandEnabled() const { return FCloseCommand; }
  void SetCloseCommandEnabled(bool V);
  // poScreenCenter centres the form on the primary screen when it is first
  // shown; later showings keep where it was.
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition P) { FPosition = P; }
  // Shown by the application right after creation.
  bool DesignVisible() const { return FDesignVisible; }
  void SetDesignVisible(bool V) { FDesignVisible = V; }
  // Setting a result other than mrNone ends a modal showing.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult R) { FModalResult = R; }
  bool Modal() const { return FModal; }
  // The scale (1..4) the form is shown at: each pixel of the model an NxN
  // block on the screen. Its own when set, else the application's.
  int Scale() const;
  // The form's own scale; 0 follows the application's again. Clamped to 0..4.
  void SetScale(int N);
  // The application's scale changed: a form that follows it is shown at
  // the new one, at the place Rescaled gives it.
  void ScaleChanged();

  // The control with the keyboard focus, or null when the form has it.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // The next control after Current that Tab (or, backwards, Shift+Tab)
  // reaches: tab stops that can take focus, depth first in tab order, round
  // the end. Null when there is none.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward) const;
  void SelectNext(TWinControl* Current, bool GoForward);
  void SelectFirst() { SelectNext(nullptr, true); }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;

  // Runs Hook each time the window is shown, for as long as someone else
  // holds it.
  void AddShowHook(const std::shared_ptr<std::function<void()>>& Hook);

  // Runs the creation event; called once by the application.
  void DoCreate();
  // Hides the form; a modal form instead ends its showing with mrCancel.
  void Close();
  // Shows the form and runs events until its modal result is set or it is
  // hidden; OnClose may refuse with caNone. Returns the modal result.
  TModalResult ShowModal();
  void BringToFront();

  IWindowHost* Host() const { return FHost.get(); }
  bool HandleAllocated() const { return FHost != nullptr; }
  TWindowHandle Handle() const { return FHost ? FHost->Handle() : 0; }

  // Renders the part Clip of the whole window into Target (window coordinates).
  void Render(TBitmap& Target, const TRect& Clip);
  void InvalidateRect(const TRect& R);
  // Puts pending changes on the screen now.
  void Update();

  // Input from the window host, in window coordinates.
  THitTest HitTest(int X, int Y);
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                       int ScreenY);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  // A key pressed in the window: KeyPreview, then the focused control, then
  // the dialog keys (Tab, Enter for the default button, Esc for the cancel
  // button, Alt with an accelerator, Alt+F4 as the window manager's close
  // request). Returns whether the key was used, so
  // that the host gives the rest to the focused control's peer.
  bool HandleKeyDown(Word Key, TShiftState Shift);
  // The user put the focus on a control's peer.
  void HandleFocus(TWinControl* Control);
  // A control of the form changed (with what lies inside it), or leaves it.
  void ControlChanged(TControl& Control);
  void ControlRemoved(TControl& Control);
  // The window manager asked the window to close. Inside another program's
  // window that only means the window was let go.
  void HandleCloseRequest();

  // Inside another program's window (see IWindowHost).
  TWindowHandle ParentWindow() const { return FParentWindow; }
  void SetParentWindow(TWindowHandle Parent);
  bool DockInTray(int Width, int Height);
  bool Embedded() const { return FParentWindow != 0 || FDocking; }
  // From the host: the tray took the window into Socket; the window lost its
  // place in another program (that program ended, or let it go); a system
  // tray announced itself.
  void HandleDocked(TWindowHandle Socket);
  void HandleUndocked();
  void HandleTrayAppeared() { TrayAppeared(); }
  // The user moved the window; the host already shows it there.
  void HandleMoved(int Left, int Top);
  // The user let go of the window after dragging it.
  void HandleMoveEnded() { MoveEnded(); }
  // Where the window is on the screen as the window system shows it, which
  // a compositor may have moved without telling the window.
  TPoint ScreenOrigin() const { return FHost ? FHost->ScreenOrigin() : TPoint{Left(), Top()}; }

 protected:
  // Forms without a title bar draw a thin 3D frame of their own.
  virtual bool HasTitleBar() const { return true; }
  void Paint(TCanvas& Canvas, TPoint Origin) override;
  void VisibleChanged() override;
  void BoundsChanged() override;
  virtual void Docked(TWindowHandle) {}
  virtual void Undocked() {}
  virtual void TrayAppeared() {}
  virtual void MoveEnded() {}
  // The form follows the application's scale from OldScale to Scale(). The
  // window takes the bounds the form has on return, size and place in one
  // step.
  virtual void Rescaled(int /*OldScale*/) {}

 private:
  void HandleNeeded();
  void PopupAt(TControl* Target, int ScreenX, int ScreenY);
  bool DialogKey(Word Key, TShiftState Shift);
  void CenterOnScreen();
  void ShowScale(bool FollowsApplication);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TFormStyle FFormStyle = fsNormal;
  std::string FCaption;
  bool FKeyPreview = false;
  TPosition FPosition = poDesigned;
  bool FDesignVisible = false;
  bool FHostMoving = false;
  bool FRescaling = false;
  bool FClosing = false;
  bool FShownBefore = false;
  bool FCloseCommand = true;
  bool FModal = false;
  int FOwnScale = 0;
  int FShownScale = 1;
  TModalResult FModalResult = mrNone;
  TWinControl* FActiveControl = nullptr;
  TWindowHandle FParentWindow = 0;
  bool FDocking = false;
  TControl* FMouseTarget = nullptr;
  std::unique_ptr<IWindowHost> FHost;
  std::vector<std::weak_ptr<std::function<void()>>> FShowHooks;
};
