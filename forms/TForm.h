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
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool V) { FKeyPreview = V; }
  // Shown by the application right after creation.
  bool DesignVisible() const { return FDesignVisible; }
  void SetDesignVisible(bool V) { FDesignVisible = V; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int R) { FModalResult = R; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TKeyEvent OnKeyDown;

  // Runs Hook each time the window is shown, for as long as someone else
  // holds it.
  void AddShowHook(const std::shared_ptr<std::function<void()>>& Hook);

  // Runs the creation event; called once by the application.
  void DoCreate();
  void Close();
  int ShowModal();
  void BringToFront();

  IWindowHost* Host() const { return FHost.get(); }
  bool HandleAllocated() const { return FHost != nullptr; }
  TWindowHandle Handle() const { return FHost ? FHost->Handle() : 0; }

  // Renders the part Clip of the whole window into Target (window coordinates).
  void Render(TBitmap& Target, const TRect& Clip);
  void InvalidateRect(const TRect& R);
  TRect DirtyRect() const { return FDirty; }
  void ClearDirty() { FDirty = TRect{}; }
  // Puts pending changes on the screen now.
  void Update();

  // Input from the window host, in window coordinates.
  THitTest HitTest(int X, int Y);
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, int ScreenX,
                       int ScreenY);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleKeyDown(Word Key, TShiftState Shift);
  // The window manager asked the window to close.
  void HandleCloseRequest() { Close(); }
  // The user moved the window; the host already shows it there.
  void HandleMoved(int Left, int Top);

 protected:
  // Forms without a title bar draw a thin 3D frame of their own.
  virtual bool HasTitleBar() const { return true; }
  void Paint(TCanvas& Canvas, TPoint Origin) override;
  void VisibleChanged() override;
  void BoundsChanged() override;

 private:
  void HandleNeeded();
  void PopupAt(TControl* Target, int ScreenX, int ScreenY);

  TFormBorderStyle FBorderStyle = bsSizeable;
  TFormStyle FFormStyle = fsNormal;
  std::string FCaption;
  bool FKeyPreview = false;
  bool FDesignVisible = false;
  bool FHostMoving = false;
  bool FClosing = false;
  int FModalResult = 0;
  TRect FDirty;
  TControl* FMouseTarget = nullptr;
  std::unique_ptr<IWindowHost> FHost;
  std::vector<std::weak_ptr<std::function<void()>>> FShowHooks;
};
