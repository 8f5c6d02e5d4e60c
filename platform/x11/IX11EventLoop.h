#pragma once

// What the X11 parts need of the event loop that reads their display, in
// the UI thread: timeouts and a look at every event. A toolkit's host
// implements it over its own loop.
class IX11EventLoop {
 public:
  using TCallback = void (*)(void* Data);
  // Gets each event (an XEvent) before the toolkit does; returns non-zero
  // for an event that is its own alone, which the toolkit then does not see.
  using TEventFilter = int (*)(void* Event, void* Data);

  virtual ~IX11EventLoop() = default;
  // Calls Callback(Data) once, Seconds from now.
  virtual void AddTimeout(double Seconds, TCallback Callback, void* Data) = 0;
  // Inside that call: calls it again, Seconds from when it was due.
  virtual void RepeatTimeout(double Seconds, TCallback Callback, void* Data) = 0;
  // Drops every pending call of Callback(Data).
  virtual void RemoveTimeout(TCallback Callback, void* Data) = 0;
  virtual void AddEventFilter(TEventFilter Filter, void* Data) = 0;
  virtual void RemoveEventFilter(TEventFilter Filter) = 0;
};
