#pragma once

#include "platform/x11/IX11EventLoop.h"

// FLTK's event loop, as the X11 parts see it.
class FltkEventLoop : public IX11EventLoop {
 public:
  // The one loop of the program.
  static FltkEventLoop& Instance();

  void AddTimeout(double Seconds, TCallback Callback, void* Data) override;
  void RepeatTimeout(double Seconds, TCallback Callback, void* Data) override;
  void RemoveTimeout(TCallback Callback, void* Data) override;
  void AddEventFilter(TEventFilter Filter, void* Data) override;
  void RemoveEventFilter(TEventFilter Filter) override;
};
