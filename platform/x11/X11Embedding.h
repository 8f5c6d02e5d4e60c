#pragma once

#include <FL/Fl_Window.H>
#include <X11/Xlib.h>

#include <vector>

#include "forms/IWindowHost.h"

class TForm;

// Puts a form's window inside another program's window, a panel's clock
// area or a system tray (XEmbed), and notices when that program lets it go:
// the window destroyed with its parent, handed back to the root window, or a
// new tray announcing itself (or one that held the request waking up).
// Errors about windows that went away with another program are no fault of
// ours and are ignored.
class X11Embedding {
 public:
  X11Embedding(Fl_Window& Host, TForm& Form);
  ~X11Embedding();

  // Where the window is to live once shown: inside Parent, or with 0 on the
  // root window again.
  void SetParent(TWindowHandle Parent);
  // Asks for a system tray, for a slot of Width x Height; false when none
  // runs. The tray decides the slot, and the request stays the same whatever
  // slot it gives.
  bool Dock(int Width, int Height);
  bool Wanted() const { return FParent != 0 || FDock; }
  // The host has just shown (made) its window.
  void Shown();
  void Hidden() { FInside = 0; }

 private:
  static int HandleEvent(void* Event, void* Data);
  // True when the event is ours alone.
  bool Handle(const XEvent& E);
  static void Lost(void* Data);
  static void TrayAnnounced(void* Data);
  void SetSizeHints();
  // Asks the tray to take Client in.
  void RequestDock(Window Client);
  // W is used from now on: X may destroy it with another program.
  void Use(Window W);
  // The windows used so far are let go.
  void LetGoAll();
  // A tray that was asked but has not taken the window in when it is let go
  // may be slow rather than broken: a small window of ours stays asked in
  // its place, and when the tray takes that in, it counts as announced.
  void AskOnBehalf();
  void DropStandIn();

  Fl_Window& FWindow;
  TForm& FForm;
  Atom FTraySelection;
  Window FParent = 0;
  bool FDock = false;
  // The tray has taken the window in since it was asked.
  bool FDocked = false;
  int FAskedWidth = 0, FAskedHeight = 0;
  // Our window while it lives inside another program's.
  Window FInside = 0;
  Window FStandIn = 0;
  // The tray that took a stand-in in: asked once more, it is not asked on
  // our behalf again, so that a tray that takes only stand-ins in does not
  // have the clock go in and out for ever.
  Window FWokenTray = 0;
  std::vector<Window> FUsed;
};
