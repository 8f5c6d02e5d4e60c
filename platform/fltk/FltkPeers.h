#pragma once

#include <map>
#include <memory>

#include "platform/fltk/FltkPeer.h"

class FltkFormWindow;
class TControl;
class TForm;

// The widgets that show a form's standard controls, one peer per control.
class FltkPeers {
 public:
  FltkPeers(FltkFormWindow& Window, TForm& Form) : FWindow(Window), FForm(Form) {}

  // Creates or brings in step the peer of Control, if it has one.
  void Changed(TControl& Control);
  void Removed(const TControl& Control) { FPeers.erase(&Control); }
  // The peer of the form's active control, if any.
  FltkPeer* Active() const;
  // Gives the keyboard focus to the active control's peer, or else to the
  // window.
  void Focus();
  // Drops every peer: their widgets go before the window's own clean-up
  // would delete them.
  void Clear() { FPeers.clear(); }

 private:
  FltkFormWindow& FWindow;
  TForm& FForm;
  std::map<const TControl*, std::unique_ptr<FltkPeer>> FPeers;
};
