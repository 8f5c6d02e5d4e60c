#pragma once

#include <FL/Fl_Window.H>

#include <functional>
#include <memory>

#include "forms/IUiSession.h"
#include "forms/IUiThread.h"
#include "forms/IWindowHost.h"
#include "forms/TPlacementWatch.h"
#include "forms/TWindowBuffer.h"
#include "platform/fltk/FltkFormDrag.h"
#include "platform/fltk/FltkPeers.h"
#include "platform/fltk/FltkPointer.h"
#include "platform/x11/X11Blitter.h"
#include "platform/x11/X11Embedding.h"
#include "platform/x11/X11StayOnTop.h"
#include "platform/x11/X11WindowHints.h"

class TForm;

// Shows one form as an FLTK window on X11: keeps the window in step with the
// form's bounds and styles and feeds mouse and keys back. The parts it is
// made of do one thing each: the buffer the form is rendered into, the
// blitter that sends it, the window manager's hints, the stay-on-top watch,
// the embedding in panels and trays, the drag, the pointer and the peers.
class FltkFormWindow : public Fl_Window, public IWindowHost {
 public:
  // The session runs the user's commands and ends modal loops; errors of
  // drawing are posted to the UI thread, to be reported from its loop.
  FltkFormWindow(TForm& Form, IUiSession& Session, IUiThread& UiThread);
  ~FltkFormWindow() override;

  TWindowHandle Handle() const override;
  void UpdateBounds() override;
  void UpdateVisible() override;
  void UpdateStyle() override;
  void UpdateCaption() override;
  void UpdateScale() override;
  void Invalidate(const TRect& R) override;
  void Flush() override;
  void BringToTop() override;
  TPoint ScreenOrigin() const override;
  void RunModal() override;
  void ControlChanged(TControl& Control) override { FPeers.Changed(Control); }
  void ControlRemoved(TControl& Control) override { FPeers.Removed(Control); }
  void FocusChanged() override;
  void SetParentWindow(TWindowHandle Parent) override;
  // X11 has both: whether a tray runs, or a manager keeps windows above, is
  // the desktop's matter.
  TCapabilities Capabilities() const override { return {true, true}; }
  bool DockInTray(int Width, int Height) override;

  // Shows the application's cursor, or while that is crDefault the cursor
  // of the control under the pointer.
  void ApplyCursor() { FPointer.ApplyCursor(); }
  // The key being handled goes to the form; true when the form used it.
  bool PreviewKey();
  // The scale the window shows its form at: a pixel of the form is a
  // Scale x Scale block of the window.
  int Scale() const { return FScale; }
  IUiSession& Session() const { return FSession; }
  // A part of the window in window pixels was uncovered or changed.
  void InvalidateWindowArea(int X, int Y, int W, int H);

  void flush() override;
  void draw() override;
  int handle(int Event) override;
  void resize(int X, int Y, int W, int H) override;

 private:
  static void CloseCallback(Fl_Widget* W, void* Data);
  static int SystemEvent(void* Event, void* Data);
  // The window while it is shown and a window manager may stack it.
  Window KeptAbove();
  void SendWindowStates();
  void SetDecorations(bool On);
  void BelongToMainForm();
  // Puts the window at a place the form asked for, not as a user's move.
  void Place(int X, int Y);
  int DispatchMouse(int Event);
  // Sends a part of the buffer to the window, in FLTK's drawing context.
  void PutArea(const TRect& Area);
  // The window's new place and size, as FLTK's resize has them.
  void Follow(int X, int Y, int W, int H);
  // Runs drawing work, whose errors must not reach FLTK.
  void Drawing(const std::function<void()>& Work);
  void FlushChanges();
  void DrawAll();
  // Fills what the buffer does not hold of a larger window.
  void FillBeyondBuffer();

  // The form's size for a window of W x H pixels: every window pixel lies
  // in one of the form's.
  int FormUnits(int Pixels) const { return (Pixels + FScale - 1) / FScale; }

  TForm& FForm;
  IUiSession& FSession;
  IUiThread& FUiThread;
  int FScale;
  TWindowBuffer FBuffer;
  X11Blitter FBlitter;
  X11WindowHints FHints;
  X11StayOnTop FStayOnTop;
  X11Embedding FEmbedding;
  // The manager's first placement of a new window is put right once.
  TPlacementWatch FPlacement;
  FltkFormDrag FDrag;
  FltkPointer FPointer;
  // The window is being moved or sized as the form asked.
  bool FApplying = false;
  // Declared last, so that the peers' widgets go before the window's own
  // clean-up would delete them.
  FltkPeers FPeers;
};
