/*
 * Keeps the peers in a map by control address, created at a control's first change and looked up
 * again to find the focus.
 */
#include "platform/fltk/FltkPeers.h"

#include "forms/TForm.h"
#include "platform/fltk/FltkFormWindow.h"

void FltkPeers::Changed(TControl& Control) {
  auto It = FPeers.find(&Control);
  if (It == FPeers.end()) {
    std::unique_ptr<FltkPeer> Peer = FltkPeer::Create(Control, FWindow);
    // Nothing is stored for a control without a peer, so Create is asked again next time.
    if (!Peer) return;
    It = FPeers.emplace(&Control, std::move(Peer)).first;
  }
  It->second->Apply();
}

FltkPeer* FltkPeers::Active() const {
  auto It = FPeers.find(FForm.ActiveControl());
  return It == FPeers.end() ? nullptr : It->second.get();
}

void FltkPeers::Focus() {
  if (FltkPeer* Peer = Active())
    Peer->Widget().take_focus();
  else
    Fl::focus(&FWindow);
}
