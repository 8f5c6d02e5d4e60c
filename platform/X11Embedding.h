#pragma once

#include <FL/Fl_Window.H>
#include <X11/Xlib.h>

#include <vector>

#include "forms/IWindowHost.h"

class TForm;

// Puts a form's window inside another program's window, a panel's clock
// area or a system tray (XEmbed), and notices when that program lets it go:
// the window destroyed with its parent, handed back to the root window, or a
// new tray announcing itself. Errors about windows that went away with
// another program are no fault of ours and are ignored.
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
  void RequestDock();
  // W is used from now on: X may destroy it with another program.
  void Use(Window W);
  // The windows used so far are let go.
  void LetGoAll();

  Fl_Window& FWindow;
  TForm& FForm;
  Atom FTraySelection;
  Window FParent = 0;
  bool FDock = false;
  int FAskedWidth = 0, FAskedHeight = 0;
  // Our window while it lives inside another program's.
  Window FInside = 0;
  std::vector<Window> FUsed;
};
