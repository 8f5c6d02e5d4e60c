#pragma once

#include "forms/Types.h"

using TWindowHandle = unsigned long;

class TControl;

// The platform's window behind one form. The form is the model; it tells its
// host what changed, and the host feeds user input back into the form.
class IWindowHost {
 public:
  virtual ~IWindowHost() = default;
  virtual TWindowHandle Handle() const = 0;
  virtual void UpdateBounds() = 0;
  virtual void UpdateVisible() = 0;
  // Border style or form style (stay on top) changed.
  virtual void UpdateStyle() = 0;
  virtual void UpdateCaption() = 0;
  // The form's scale changed: the window becomes Width*N x Height*N and
  // everything is drawn again.
  virtual void UpdateScale() {}
  // R is in window coordinates, frame included.
  virtual void Invalidate(const TRect& R) = 0;
  // Puts what is invalid on the screen now.
  virtual void Flush() = 0;
  virtual void BringToTop() = 0;
  // The window's top-left corner on the screen, also while it sits inside
  // another window.
  virtual TPoint ScreenOrigin() const = 0;
  // Runs events, the application's hand-offs included, until the form's
  // modal result is set or the form is hidden.
  virtual void RunModal() = 0;

  // Standard controls are shown by platform widgets (their peers) over the
  // form's bitmap. A control was added to the form or changed: create or
  // update its peer from the model, silently (no model event comes of it).
  // Controls without a peer of their own are ignored.
  virtual void ControlChanged(TControl& Control) = 0;
  // The control leaves the form (or is being destroyed): drop its peer
  // without reading the control.
  virtual void ControlRemoved(TControl& Control) = 0;
  // The form's active control changed: give its peer the keyboard focus.
  virtual void FocusChanged() = 0;
  // Makes the window a child of another program's window, or with 0 a
  // top-level window again.
  virtual void SetParentWindow(TWindowHandle Parent) = 0;

  // What a back end can do at all, whatever the desktop runs now. One
  // without a system tray protocol is never asked to dock: the form stays a
  // free window. One that cannot keep a window above the others shows a
  // stay-on-top form as a normal one: the form keeps the style it was given.
  struct TCapabilities {
    bool TrayDocking = false;
    bool StayOnTop = false;
  };
  virtual TCapabilities Capabilities() const { return {}; }
  // Asks the desktop's system tray to take the window in, for a slot of
  // Width x Height; false when no tray runs. The tray decides the slot, sizes
  // the window to it and answers the form. Only asked with TrayDocking.
  virtual bool DockInTray(int /*Width*/, int /*Height*/) { return false; }
};
