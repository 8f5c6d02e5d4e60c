/*
 * Passes timeouts and system event filters straight on to FLTK's global event loop, so the single
 * instance holds no state of its own.
 */
#include "platform/fltk/FltkEventLoop.h"

#include <FL/Fl.H>

FltkEventLoop& FltkEventLoop::Instance() {
  static FltkEventLoop Loop;
  return Loop;
}

void FltkEventLoop::AddTimeout(double Seconds, TCallback Callback, void* Data) {
  Fl::add_timeout(Seconds, Callback, Data);
}

// Meant for use inside a timeout callback: FLTK counts from when the last timeout was due, which
// keeps a repeating timer from drifting.
void FltkEventLoop::RepeatTimeout(double Seconds, TCallback Callback, void* Data) {
  Fl::repeat_timeout(Seconds, Callback, Data);
}

void FltkEventLoop::RemoveTimeout(TCallback Callback, void* Data) {
  Fl::remove_timeout(Callback, Data);
}

void FltkEventLoop::AddEventFilter(TEventFilter Filter, void* Data) {
  Fl::add_system_handler(Filter, Data);
}

void FltkEventLoop::RemoveEventFilter(TEventFilter Filter) {
  Fl::remove_system_handler(Filter);
}
