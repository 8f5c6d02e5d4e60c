/*
 * Finds libsystemd at run time and fills a table of function pointers that the callers use in
 * place of linked symbols. The first Get does the loading, and later calls return the same result,
 * be it the table or null.
 */
#include "platform/dbus/TSdBusLibrary.h"

#include <dlfcn.h>

namespace {
bool GLoaded = false;

// F is deduced from the member being filled, whose type comes from sd-bus's own header, so the
// address is cast to the declared signature without spelling it out here.
template <class F>
bool Bind(void* Handle, F& Function, const char* Name) {
  Function = reinterpret_cast<F>(dlsym(Handle, Name));
  return Function != nullptr;
}
}  // namespace

const TSdBusLibrary* TSdBusLibrary::Get() {
  // A static local is initialised once, even with several threads calling, so a failed load is
  // remembered as null and not tried again.
  static TSdBusLibrary* Library = [] {
    GLoaded = true;
    auto* L = new TSdBusLibrary;
    if (L->Load()) return L;
    delete L;
    return static_cast<TSdBusLibrary*>(nullptr);
  }();
  return Library;
}

bool TSdBusLibrary::Loaded() {
  return GLoaded;
}

bool TSdBusLibrary::Load() {
  // Kept open for good: the connections' callbacks live in it.
  void* H = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!H) return false;
  // The chain stops at the first name not found and leaves the later pointers null. Get then
  // deletes the table, so callers never see a partly filled one and need not test single
  // functions.
  bool Ok =
      Bind(H, OpenUser, "sd_bus_open_user") &&
      Bind(H, FlushCloseUnref, "sd_bus_flush_close_unref") && Bind(H, GetFd, "sd_bus_get_fd") &&
      Bind(H, GetEvents, "sd_bus_get_events") && Bind(H, GetTimeout, "sd_bus_get_timeout") &&
      Bind(H, Process, "sd_bus_process") && Bind(H, RequestName, "sd_bus_request_name") &&
      Bind(H, ReleaseName, "sd_bus_release_name") &&
      Bind(H, AddObjectVtable, "sd_bus_add_object_vtable") &&
      Bind(H, AddMatch, "sd_bus_add_match") && Bind(H, SlotUnref, "sd_bus_slot_unref") &&
      Bind(H, NewMethodCall, "sd_bus_message_new_method_call") &&
      Bind(H, NewSignal, "sd_bus_message_new_signal") &&
      Bind(H, NewMethodReturn, "sd_bus_message_new_method_return") &&
      Bind(H, MessageUnref, "sd_bus_message_unref") && Bind(H, Append, "sd_bus_message_append") &&
      Bind(H, AppendBasic, "sd_bus_message_append_basic") &&
      Bind(H, AppendArray, "sd_bus_message_append_array") &&
      Bind(H, OpenContainer, "sd_bus_message_open_container") &&
      Bind(H, CloseContainer, "sd_bus_message_close_container") &&
      Bind(H, Read, "sd_bus_message_read") && Bind(H, ReadArray, "sd_bus_message_read_array") &&
      Bind(H, ReadStrv, "sd_bus_message_read_strv") &&
      Bind(H, EnterContainer, "sd_bus_message_enter_container") &&
      Bind(H, ExitContainer, "sd_bus_message_exit_container") &&
      Bind(H, Skip, "sd_bus_message_skip") &&
      Bind(H, IsMethodError, "sd_bus_message_is_method_error") && Bind(H, Send, "sd_bus_send") &&
      Bind(H, Call, "sd_bus_call") && Bind(H, CallAsync, "sd_bus_call_async") &&
      Bind(H, ReplyMethodReturn, "sd_bus_reply_method_return") &&
      Bind(H, ReplyMethodErrorf, "sd_bus_reply_method_errorf") &&
      Bind(H, EmitSignal, "sd_bus_emit_signal") && Bind(H, ErrorFree, "sd_bus_error_free");
  // This symbol is data, not a function, so it is looked up apart from Bind and kept as a pointer
  // into the library.
  VtableFormat = static_cast<const unsigned*>(dlsym(H, "sd_bus_object_vtable_format"));
  return Ok && VtableFormat;
}
