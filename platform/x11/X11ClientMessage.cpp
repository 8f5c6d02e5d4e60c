/*
 * Fills one ClientMessage event in the constructor and sends a fresh copy of it each time, so one
 * object can be sent repeatedly.
 */
#include "platform/x11/X11ClientMessage.h"

#include <algorithm>

X11ClientMessage::X11ClientMessage(Display* Dpy, Window About, Atom Type,
                                   std::initializer_list<long> Data)
    : FDisplay(Dpy) {
  FEvent.xclient.type = ClientMessage;
  FEvent.xclient.window = About;
  FEvent.xclient.message_type = Type;
  FEvent.xclient.format = 32;
  // Items past the fifth are dropped; items not given stay 0, since FEvent starts zeroed.
  std::copy_n(Data.begin(), std::min<std::size_t>(Data.size(), 5), FEvent.xclient.data.l);
}

void X11ClientMessage::SendToManager() const {
  XEvent E = FEvent;
  XSendEvent(FDisplay, DefaultRootWindow(FDisplay), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &E);
}

void X11ClientMessage::SendTo(Window Target) const {
  XEvent E = FEvent;
  XSendEvent(FDisplay, Target, False, NoEventMask, &E);
}
