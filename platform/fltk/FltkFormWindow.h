#pragma once

#include <FL/Fl_Window.H>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "forms/IWindowHost.h"
#include "forms/TBitmap.h"
#include "forms/TMoveWatch.h"
#include "forms/TPlacementWatch.h"
#include "forms/TRaiseThrottle.h"
#include "platform/fltk/FltkPeer.h"
#include "platform/x11/X11Embedding.h"
#include "platform/x11/X11WindowHints.h"

class TForm;
struct _XGC;
struct _XImage;

// Shows one form as an X window: draws the form's bitmap, keeps the window in
// step with the form's bounds and styles, and feeds mouse and keys back.
class FltkFormWindow : public Fl_Window, public IWindowHost {
 public:
  explicit FltkFormWindow(TForm& Form);
  ~FltkFormWindow() override;

  TWindowHandle Handle() const override;
  void UpdateBounds() override;
  void UpdateVisible() override;
  void UpdateStyle() override;
  void UpdateCaption() override;
  void Invalidate(const TRect& R) override;
  void Flush() override;
  void BringToTop() override;
  TPoint ScreenOrigin() const override;
  void RunModal() override;
  void ControlChanged(TControl& Control) override;
  void ControlRemoved(TControl& Control) override;
  void FocusChanged() override;

  // Shows the application's cursor, or while that is crDefault the cursor
  // of the control under the pointer.
  void ApplyCursor();

  // The key being handled goes to the form; true when the form used it.
  bool PreviewKey();
  void SetParentWindow(TWindowHandle Parent) override;
  bool DockInTray(int Width, int Height) override;

  void flush() override;
  void draw() override;
  int handle(int Event) override;
  void resize(int X, int Y, int W, int H) override;

 private:
  static void CloseCallback(Fl_Widget* W, void* Data);
  static int SystemEvent(void* Event, void* Data);
  static void StackingCheckDue(void* Data);
  static void MoveCheckDue(void* Data);
  void SendWindowStates();
  void Obscured(bool Covered);
  void KeepOnTop();
  void ScheduleStackingCheck(double Delay);
  void SetDecorations(bool On);
  void BelongToMainForm();
  void StartMove();
  void SendMoveResize(long Action);
  int DispatchMouse(int Event);
  int DispatchKey();
  // Renders into the buffer what needs drawing, all of it where the window
  // lost its contents (Shown false); returns the part to send.
  TRect RenderArea(bool Shown);
  // Where the server gave the window more room than the form has (a tiling
  // compositor, a manager's minimum size), the part of Area beyond the
  // form's picture shows the form's colour, not what the buffer held.
  void FillBeyondForm(const TRect& Area);
  // Sends a part of the buffer to the window, in FLTK's drawing context.
  void PutArea(const TRect& Area);
  // Whether the window's visual takes pixels as 32-bit 0x00RRGGBB words,
  // as the image kept for sending them; asked once.
  bool DirectPut();
  // Sends a part of the buffer as such words.
  void SendPixels(const TRect& Area, unsigned long Drawable, struct _XGC* Gc);
  FltkPeer* ActivePeer() const;
  // The pointer moved to (X, Y) in the window: its cursor and hint follow
  // the control there.
  void PointerMoved(int X, int Y);

  TForm& FForm;
  X11WindowHints FHints;
  X11Embedding FEmbedding;
  TBitmap FBuffer;
  TRect FDirty;
  // The pixels of the area being drawn as the window showed them before.
  std::vector<TColor> FShownPixels;
  // The pixels of the part on its way to the server, in its visual's order.
  std::vector<std::uint32_t> FPutPixels;
  // Whether the visual takes those pixels as they are; -1 until first asked.
  int FDirectPut = -1;
  // The image that describes them to Xlib, and a graphics context of the
  // window's own for sending them outside FLTK's drawing.
  std::unique_ptr<struct _XImage> FImage;
  struct _XGC* FOwnGc = nullptr;
  bool FApplying = false;
  // A press on the surface, in screen coordinates, that becomes a move once
  // the pointer leaves DragThreshold pixels around it.
  static constexpr int DragThreshold = 4;
  static constexpr long MoveResizeMove = 8, MoveResizeCancel = 11;
  bool FMovePending = false;
  int FPressX = 0, FPressY = 0;
  // The window manager was asked to move the window.
  bool FManagerMove = false;
  // When that drag is over, which no release tells; looked at this often.
  TMoveWatch FMoveWatch;
  static constexpr double MoveCheckInterval = 0.1;
  // The window follows the pointer itself, where the manager cannot move it.
  bool FManualMove = false;
  int FMoveDX = 0, FMoveDY = 0;
  // The pointer's last place in the window, the cursor shown and the control
  // whose hint is up or due.
  int FPointerX = -1, FPointerY = -1;
  Fl_Cursor FCursor = FL_CURSOR_DEFAULT;
  const TControl* FHinted = nullptr;
  // The manager's first placement of a new window is put right once.
  TPlacementWatch FPlacement;
  // Where the manager does not keep the window above, it raises itself when
  // another window covers it.
  TRaiseThrottle FRaiseThrottle{0.25};
  bool FObscured = false;
  bool FCheckScheduled = false;
  // Declared last, so that the peers' widgets go before the window's own
  // clean-up would delete them.
  std::map<const TControl*, std::unique_ptr<FltkPeer>> FPeers;
};
