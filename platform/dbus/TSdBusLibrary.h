#pragma once

#include <systemd/sd-bus.h>

// sd-bus from libsystemd, opened when the tray item or a notification first
// needs the session bus: the program does not link it, so a clock that never
// uses the bus never maps it, and one without the library just has no bus.
class TSdBusLibrary {
 public:
  // The functions, or nothing where libsystemd.so.0 or one of them is
  // missing. Loaded once; it stays for the rest of the process.
  static const TSdBusLibrary* Get();
  // Whether Get has loaded the library, without loading it.
  static bool Loaded();

  decltype(&sd_bus_open_user) OpenUser = nullptr;
  decltype(&sd_bus_flush_close_unref) FlushCloseUnref = nullptr;
  decltype(&sd_bus_get_fd) GetFd = nullptr;
  decltype(&sd_bus_get_events) GetEvents = nullptr;
  decltype(&sd_bus_get_timeout) GetTimeout = nullptr;
  decltype(&sd_bus_process) Process = nullptr;
  decltype(&sd_bus_request_name) RequestName = nullptr;
  decltype(&sd_bus_release_name) ReleaseName = nullptr;
  decltype(&sd_bus_add_object_vtable) AddObjectVtable = nullptr;
  decltype(&sd_bus_add_match) AddMatch = nullptr;
  decltype(&sd_bus_slot_unref) SlotUnref = nullptr;
  decltype(&sd_bus_message_new_method_call) NewMethodCall = nullptr;
  decltype(&sd_bus_message_new_signal) NewSignal = nullptr;
  decltype(&sd_bus_message_new_method_return) NewMethodReturn = nullptr;
  decltype(&sd_bus_message_unref) MessageUnref = nullptr;
  decltype(&sd_bus_message_append) Append = nullptr;
  decltype(&sd_bus_message_append_basic) AppendBasic = nullptr;
  decltype(&sd_bus_message_append_array) AppendArray = nullptr;
  decltype(&sd_bus_message_open_container) OpenContainer = nullptr;
  decltype(&sd_bus_message_close_container) CloseContainer = nullptr;
  decltype(&sd_bus_message_read) Read = nullptr;
  decltype(&sd_bus_message_read_array) ReadArray = nullptr;
  decltype(&sd_bus_message_read_strv) ReadStrv = nullptr;
  decltype(&sd_bus_message_enter_container) EnterContainer = nullptr;
  decltype(&sd_bus_message_exit_container) ExitContainer = nullptr;
  decltype(&sd_bus_message_skip) Skip = nullptr;
  decltype(&sd_bus_message_is_method_error) IsMethodError = nullptr;
  decltype(&sd_bus_send) Send = nullptr;
  decltype(&sd_bus_call) Call = nullptr;
  decltype(&sd_bus_call_async) CallAsync = nullptr;
  decltype(&sd_bus_reply_method_return) ReplyMethodReturn = nullptr;
  decltype(&sd_bus_reply_method_errorf) ReplyMethodErrorf = nullptr;
  decltype(&sd_bus_emit_signal) EmitSignal = nullptr;
  decltype(&sd_bus_error_free) ErrorFree = nullptr;
  // The data an object's table refers to in its first entry.
  const unsigned* VtableFormat = nullptr;

 private:
  TSdBusLibrary() = default;
  bool Load();
};
