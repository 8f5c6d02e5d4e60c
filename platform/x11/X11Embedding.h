#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

#include "platform/x11/IX11EventLoop.h"

// Puts a window inside another program's window, a panel's clock area or a
// system tray (XEmbed), and notices when that program lets it go: the window
// destroyed with its parent, handed back to the root window, or a new tray
// announcing itself (or one that held the request waking up). Errors about
// windows that went away with another program are no fault of ours and are
// dropped.
class X11Embedding {
 public:
  // What the embedding tells the window's owner, each from the event loop:
  // the tray took the window into a socket; the window lost its place in
  // another program; a system tray announced itself.
  struct TEvents {
    std::function<void(Window Socket)> Docked;
    std::function<void()> Lost;
    std::function<void()> TrayAppeared;
  };

  X11Embedding(Display* Dpy, IX11EventLoop& Loop, TEvents Events);
  ~X11Embedding();
  X11Embedding(const X11Embedding&) = delete;
  X11Embedding& operator=(const X11Embedding&) = delete;

  // Where the window is to live once shown: inside Parent, or with 0 on the
  // root window again.
  void SetParent(Window Parent);
  // Asks for a system tray, for a slot of Width x Height; false when none
  // runs. The tray decides the slot, and the request stays the same whatever
  // slot it gives.
  bool Dock(int Width, int Height);
  bool Wanted() const { return FParent != 0 || FDock; }
  // The window's owner has just shown (made) it as W.
  void Shown(Window W);
  // The owner's own hiding destroys the window: no sign of a lost parent.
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

  Display* FDisplay;
  IX11EventLoop& FLoop;
  TEvents FEvents;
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
  // have the window go in and out for ever.
  Window FWokenTray = 0;
  std::vector<Window> FUsed;
};
