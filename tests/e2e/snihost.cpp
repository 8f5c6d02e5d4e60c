// Stands for a desktop's side of the session bus in the tray item's tests:
//   snihost watcher [refuse]  owns org.kde.StatusNotifierWatcher with a host
//                             registered, prints "ready", then "registered
//                             <name>" for each item (or "refused <name>",
//                             answering with an error); quits when killed,
//                             as a restarting panel does
//   snihost notifications     owns org.freedesktop.Notifications, prints
//                             "notify id=<n> replaces=<n> app=<s> icon=<s>
//                             timeout=<ms> image=<w>x<h> summary=<s> body=<s>"
//                             and "close <id>", body last, on one line each
//   snihost icons NAME PREFIX writes each IconPixmap picture of the item NAME
//                             to PREFIX<w>x<h>.pam and prints "<w>x<h>"
//   snihost layout NAME       prints the item's menu, one item a line:
//                             "<depth> <id> <label> <toggle-type>
//                             <toggle-state> <enabled> <visible>" (empty
//                             values as "-")
// Calls such as Activate or the menu's Event need no helper: busctl does them.
#include <signal.h>
#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Written from a signal handler and read by the loop in Serve, hence volatile sig_atomic_t: the
// handler may do no more than set a flag.
volatile sig_atomic_t GStop = 0;

// Takes over the caller's reference to Bus and ends it, so Bus must not be used after the call. It
// returns on SIGTERM, SIGINT or a bus error.
void Serve(sd_bus* Bus) {
  signal(SIGTERM, [](int) { GStop = 1; });
  signal(SIGINT, [](int) { GStop = 1; });
  while (!GStop) {
    int R;
    // A positive result means that something was handled and more may be queued, 0 that there is
    // nothing left to do, and a negative one ends the service.
    while ((R = sd_bus_process(Bus, nullptr)) > 0) {
    }
    if (R < 0) break;
    // The timeout is in microseconds, so the wait lasts at most 0.2 s. A signal that lands between
    // the test of GStop and the wait is thus still noticed soon.
    sd_bus_wait(Bus, 200000);
  }
  // Flushing first sends replies still queued; closing the connection then gives up the bus name.
  sd_bus_flush_close_unref(Bus);
}

// Returns a connection the caller owns, or nullptr after printing the reason.
sd_bus* Open() {
  sd_bus* Bus = nullptr;
  if (sd_bus_open_user(&Bus) < 0) {
    std::fprintf(stderr, "snihost: no session bus\n");
    return nullptr;
  }
  return Bus;
}

bool GRefuse = false;
// Names in order of registration, as the items sent them. Entries are not removed and a name
// registered twice stands twice.
std::vector<std::string> GItems;

// Name points into M and is valid only while the message lives, so GItems keeps a copy. The line
// is printed before the reply goes out, so a refused attempt shows up as well.
int OnRegister(sd_bus_message* M, void*, sd_bus_error* E) {
  const char* Name = "";
  sd_bus_message_read(M, "s", &Name);
  std::printf("%s %s\n", GRefuse ? "refused" : "registered", Name);
  std::fflush(stdout);
  // Returns a negative value with E filled in, which makes sd-bus send the error reply itself. The
  // item is neither stored nor announced.
  if (GRefuse) return sd_bus_error_set_const(E, "org.freedesktop.DBus.Error.Failed", "refused");
  GItems.push_back(Name);
  // Sent after the name is stored, so that a listener that reads the item list on this signal
  // finds the new name in it.
  sd_bus_emit_signal(sd_bus_message_get_bus(M), "/StatusNotifierWatcher",
                     "org.kde.StatusNotifierWatcher", "StatusNotifierItemRegistered", "s", Name);
  return sd_bus_reply_method_return(M, "");
}

int OnRegisterHost(sd_bus_message* M, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(M, "");
}

// Getter shared by the three properties in Watcher's table; whatever is not matched by name is
// answered as the item list, so a new property needs its own test above that part.
int WatcherProperty(sd_bus*, const char*, const char*, const char* Name, sd_bus_message* R, void*,
                    sd_bus_error*) {
  if (std::strcmp(Name, "IsStatusNotifierHostRegistered") == 0)
    return sd_bus_message_append(R, "b", 1);
  if (std::strcmp(Name, "ProtocolVersion") == 0) return sd_bus_message_append(R, "i", 0);
  int Rc = sd_bus_message_open_container(R, 'a', "s");
  // After a failed append the rest are passed over and the error is returned. With no items the
  // container is opened and closed at once, which gives a valid empty array.
  for (const std::string& I : GItems)
    if (Rc >= 0) Rc = sd_bus_message_append(R, "s", I.c_str());
  return Rc < 0 ? Rc : sd_bus_message_close_container(R);
}

int Watcher() {
  sd_bus* Bus = Open();
  if (!Bus) return 1;
  // Static because sd-bus keeps a pointer to the table instead of copying it.
  static const sd_bus_vtable Table[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", OnRegister, 0),
      SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", OnRegisterHost, 0),
      SD_BUS_PROPERTY("RegisteredStatusNotifierItems", "as", WatcherProperty, 0, 0),
      SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", WatcherProperty, 0, 0),
      SD_BUS_PROPERTY("ProtocolVersion", "i", WatcherProperty, 0, 0),
      SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
      SD_BUS_VTABLE_END,
  };
  // The object is added before the name is requested, so that a client that sees the name appear
  // can call it at once. With flags 0 the request fails if another process owns the name.
  if (sd_bus_add_object_vtable(Bus, nullptr, "/StatusNotifierWatcher",
                               "org.kde.StatusNotifierWatcher", Table, nullptr) < 0 ||
      sd_bus_request_name(Bus, "org.kde.StatusNotifierWatcher", 0) < 0) {
    std::fprintf(stderr, "snihost: cannot own the watcher's name\n");
    return 1;
  }
  std::printf("ready\n");
  // Standard output is buffered when it goes to a pipe; without the flush a test would wait for
  // "ready" in vain.
  std::fflush(stdout);
  Serve(Bus);
  return 0;
}

// Starts at 1 because 0 in a Notify call means that nothing is replaced.
uint32_t GNextId = 1;

// The arguments must be read in the order of the signature susssasa{sv}i: five plain values, the
// actions (skipped), the hints, then the timeout. The strings point into M, so they are printed
// before the handler returns.
int OnNotify(sd_bus_message* M, void*, sd_bus_error*) {
  const char *App = "", *Icon = "", *Summary = "", *Body = "";
  uint32_t Replaces = 0;
  int32_t Timeout = 0, W = 0, H = 0;
  int R = sd_bus_message_read(M, "susss", &App, &Replaces, &Icon, &Summary, &Body);
  if (R >= 0) R = sd_bus_message_skip(M, "as");
  if (R >= 0) R = sd_bus_message_enter_container(M, 'a', "{sv}");
  // Entering yields 0 at the end of the hints, which ends the loop. The value of a hint has to be
  // read or skipped in full before its entry can be left.
  while (R >= 0 && sd_bus_message_enter_container(M, 'e', "sv") > 0) {
    const char* Key = "";
    sd_bus_message_read(M, "s", &Key);
    if (std::strcmp(Key, "image-data") == 0 &&
        sd_bus_message_enter_container(M, 'v', "(iiibiiay)") > 0) {
      sd_bus_message_enter_container(M, 'r', "iiibiiay");
      // Only width and height are wanted; the rest of the structure is skipped so that it and its
      // variant can be closed. Without such a hint the line shows image=0x0.
      sd_bus_message_read(M, "ii", &W, &H);
      sd_bus_message_skip(M, "ibiiay");
      sd_bus_message_exit_container(M);
      sd_bus_message_exit_container(M);
    } else {
      sd_bus_message_skip(M, "v");
    }
    sd_bus_message_exit_container(M);
  }
  if (R >= 0) R = sd_bus_message_exit_container(M);
  if (R >= 0) R = sd_bus_message_read(M, "i", &Timeout);
  if (R < 0) return R;
  // A replacement keeps its number and leaves the counter alone: two new notifications get 1 and
  // 2, one replacing 1 gets 1 again, and the next new one gets 3.
  uint32_t Id = Replaces ? Replaces : GNextId++;
  std::printf("notify id=%u replaces=%u app=%s icon=%s timeout=%d image=%dx%d summary=%s body=%s\n",
              Id, Replaces, App, Icon, Timeout, W, H, Summary, Body);
  std::fflush(stdout);
  return sd_bus_reply_method_return(M, "u", Id);
}

// No list of open notifications is kept, so any number is printed and answered alike.
int OnClose(sd_bus_message* M, void*, sd_bus_error*) {
  uint32_t Id = 0;
  sd_bus_message_read(M, "u", &Id);
  std::printf("close %u\n", Id);
  std::fflush(stdout);
  return sd_bus_reply_method_return(M, "");
}

int OnCapabilities(sd_bus_message* M, void*, sd_bus_error*) {
  // An array is passed as its count followed by its elements, here one string.
  return sd_bus_reply_method_return(M, "as", 1, "body");
}

int OnServerInformation(sd_bus_message* M, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(M, "ssss", "snihost", "tests", "1", "1.2");
}

int Notifications() {
  sd_bus* Bus = Open();
  if (!Bus) return 1;
  static const sd_bus_vtable Table[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, 0),
      SD_BUS_METHOD("CloseNotification", "u", "", OnClose, 0),
      SD_BUS_METHOD("GetCapabilities", "", "as", OnCapabilities, 0),
      SD_BUS_METHOD("GetServerInformation", "", "ssss", OnServerInformation, 0),
      SD_BUS_VTABLE_END,
  };
  if (sd_bus_add_object_vtable(Bus, nullptr, "/org/freedesktop/Notifications",
                               "org.freedesktop.Notifications", Table, nullptr) < 0 ||
      sd_bus_request_name(Bus, "org.freedesktop.Notifications", 0) < 0) {
    std::fprintf(stderr, "snihost: cannot own the notifications' name\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  Serve(Bus);
  return 0;
}

int Icons(const char* Item, const std::string& Prefix) {
  sd_bus* Bus = Open();
  if (!Bus) return 1;
  sd_bus_error E = SD_BUS_ERROR_NULL;
  sd_bus_message* R = nullptr;
  // The reply is already positioned inside the property's variant, so reading starts directly at
  // the array of pictures.
  if (sd_bus_get_property(Bus, Item, "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                          "IconPixmap", &E, &R, "a(iiay)") < 0) {
    std::fprintf(stderr, "snihost: %s\n", E.message ? E.message : "no IconPixmap");
    return 1;
  }
  sd_bus_message_enter_container(R, 'a', "(iiay)");
  while (sd_bus_message_enter_container(R, 'r', "iiay") > 0) {
    int32_t W = 0, H = 0;
    const void* Data = nullptr;
    size_t Size = 0;
    sd_bus_message_read(R, "ii", &W, &H);
    // Data points into the message R and is not copied, so R is released only after the last
    // picture is written.
    sd_bus_message_read_array(R, 'y', &Data, &Size);
    // Left before the size check, so that the continue below finds the reader at the next picture.
    sd_bus_message_exit_container(R);
    // Four bytes a pixel: a 22x22 picture must have 1936 bytes. The cast makes the product a
    // size_t, and the test keeps the loop below within Data.
    if (W <= 0 || H <= 0 || Size != static_cast<size_t>(W) * H * 4) {
      std::printf("bad %dx%d %zu\n", W, H, Size);
      continue;
    }
    std::string File = Prefix + std::to_string(W) + "x" + std::to_string(H) + ".pam";
    FILE* F = std::fopen(File.c_str(), "wb");
    if (!F) return 1;
    std::fprintf(F, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", W,
                 H);
    // The item sends alpha, red, green, blue; the file holds red, green,
    // blue, alpha.
    const auto* P = static_cast<const unsigned char*>(Data);
    for (size_t I = 0; I < Size; I += 4) {
      // For example, the bytes 255, 10, 20, 22 are written as 10, 20, 22, 255.
      unsigned char Px[4] = {P[I + 1], P[I + 2], P[I + 3], P[I]};
      std::fwrite(Px, 1, 4, F);
    }
    std::fclose(F);
    std::printf("%dx%d\n", W, H);
  }
  sd_bus_message_unref(R);
  sd_bus_flush_close_unref(Bus);
  return 0;
}

// A missing key and an empty value both give "-", so that the column does not vanish from the
// line.
std::string Text(const std::map<std::string, std::string>& P, const char* Key) {
  auto It = P.find(Key);
  return It == P.end() || It->second.empty() ? "-" : It->second;
}

// Reads one menu node, (id, properties, children), and calls itself for the children. R must stand
// at the node's structure and is left just behind it; each container entered is closed again in
// reverse order.
void PrintNode(sd_bus_message* R, int Depth) {
  sd_bus_message_enter_container(R, 'r', "ia{sv}av");
  int32_t Id = 0;
  sd_bus_message_read(R, "i", &Id);
  std::map<std::string, std::string> P;
  sd_bus_message_enter_container(R, 'a', "{sv}");
  while (sd_bus_message_enter_container(R, 'e', "sv") > 0) {
    const char* Key = "";
    char Type = 0;
    const char* Contents = nullptr;
    sd_bus_message_read(R, "s", &Key);
    // At a variant this gives the signature of its content without moving on, which decides how
    // the value is read. Other types, such as icon data, are skipped.
    sd_bus_message_peek_type(R, &Type, &Contents);
    if (Contents && std::strcmp(Contents, "s") == 0) {
      const char* S = "";
      sd_bus_message_read(R, "v", "s", &S);
      P[Key] = S;
    } else if (Contents && std::strcmp(Contents, "i") == 0) {
      int32_t I = 0;
      sd_bus_message_read(R, "v", "i", &I);
      P[Key] = std::to_string(I);
    } else if (Contents && std::strcmp(Contents, "b") == 0) {
      // An int and not a bool, since sd-bus stores a boolean through a pointer to int.
      int B = 0;
      sd_bus_message_read(R, "v", "b", &B);
      P[Key] = B ? "true" : "false";
    } else {
      sd_bus_message_skip(R, "v");
    }
    sd_bus_message_exit_container(R);
  }
  sd_bus_message_exit_container(R);
  // The root at depth 0 only holds the menu, so the printed lines start at depth 1. Properties
  // come in any order, so printing waits until they are all in P.
  if (Depth > 0) {
    std::string Label = Text(P, "label");
    // An item with a type shows it in place of its label: a separator with id 5 prints "1 5
    // separator - - true true". Absent enabled and visible count as true, the protocol's defaults.
    if (P.count("type")) Label = P["type"];
    std::printf("%d %d %s %s %s %s %s\n", Depth, Id, Label.c_str(), Text(P, "toggle-type").c_str(),
                Text(P, "toggle-state").c_str(), P.count("enabled") ? P["enabled"].c_str() : "true",
                P.count("visible") ? P["visible"].c_str() : "true");
  }
  sd_bus_message_enter_container(R, 'a', "v");
  // D-Bus signatures cannot be recursive, so each child comes wrapped in a variant, which is
  // opened here and closed after the call.
  while (sd_bus_message_enter_container(R, 'v', "(ia{sv}av)") > 0) {
    PrintNode(R, Depth + 1);
    sd_bus_message_exit_container(R);
  }
  sd_bus_message_exit_container(R);
  sd_bus_message_exit_container(R);
}

int Layout(const char* Item) {
  sd_bus* Bus = Open();
  if (!Bus) return 1;
  sd_bus_error E = SD_BUS_ERROR_NULL;
  sd_bus_message* R = nullptr;
  // Asks from the root item 0 downwards, with -1 for all levels and an empty list of names (count
  // 0) for all properties.
  if (sd_bus_call_method(Bus, Item, "/MenuBar", "com.canonical.dbusmenu", "GetLayout", &E, &R,
                         "iias", 0, -1, 0) < 0) {
    std::fprintf(stderr, "snihost: %s\n", E.message ? E.message : "no menu");
    return 1;
  }
  uint32_t Revision = 0;
  // The revision stands before the root node in the reply and has to be read to get to it.
  sd_bus_message_read(R, "u", &Revision);
  PrintNode(R, 0);
  sd_bus_message_unref(R);
  sd_bus_flush_close_unref(Bus);
  return 0;
}

}  // namespace

int main(int Argc, char** Argv) {
  std::string Mode = Argc > 1 ? Argv[1] : "";
  if (Mode == "watcher") {
    // Set before Watcher starts serving, as OnRegister reads it on the first registration.
    GRefuse = Argc > 2 && std::strcmp(Argv[2], "refuse") == 0;
    return Watcher();
  }
  if (Mode == "notifications") return Notifications();
  if (Mode == "icons" && Argc > 3) return Icons(Argv[2], Argv[3]);
  if (Mode == "layout" && Argc > 2) return Layout(Argv[2]);
  // Also reached when icons or layout lack arguments. Status 2 tells wrong usage from a failure at
  // run time, which gives 1.
  std::fprintf(
      stderr,
      "usage: snihost watcher [refuse] | notifications | icons NAME PREFIX | layout NAME\n");
  return 2;
}
