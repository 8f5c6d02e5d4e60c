/*
 * Publishes a tray icon with its menu on the session bus, as a StatusNotifierItem and a
 * com.canonical.dbusmenu object. Show watches for the watcher, checks that it runs, claims a bus
 * name, exports both objects and only then starts the registration; Hide undoes all of it. Hosts
 * read the icon, tooltip and menu through the callbacks, which answer from the state kept here,
 * while the setters store new state and send a signal. Whatever may reach the handler, the
 * registration or a menu action from a callback goes through FBus->Defer, so that it runs outside
 * the bus's processing.
 */
#include "platform/dbus/SdBusTrayItemService.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "forms/IPlatform.h"
#include "forms/IUiSession.h"
#include "platform/dbus/TSdBusConnection.h"

namespace {
// Serves both as the watcher's bus name and as the name of its interface.
constexpr const char* KWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* KItemPath = "/StatusNotifierItem";
constexpr const char* KItemInterface = "org.kde.StatusNotifierItem";
// The host learns this path from the item's Menu property, so the menu object must be exported at
// the same one.
constexpr const char* KMenuPath = "/MenuBar";
constexpr const char* KMenuInterface = "com.canonical.dbusmenu";
constexpr const char* KInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
// A watcher that does not answer at once is not waited for longer.
constexpr uint64_t KAskTimeoutUs = 1000000;

// The objects, the match and the registration call are all set up with the service as their user
// data, which comes back here as Self.
SdBusTrayItemService& Me(void* Self) {
  return *static_cast<SdBusTrayItemService*>(Self);
}

// sd-bus hands out string arrays the caller frees.
std::vector<std::string> TakeStrv(char** V) {
  // A null array gives an empty list. Otherwise each string is freed once copied, and then the
  // array that held them, so V must not be used afterwards.
  std::vector<std::string> Out;
  if (!V) return Out;
  for (char** P = V; *P; ++P) {
    Out.emplace_back(*P);
    std::free(*P);
  }
  std::free(V);
  return Out;
}

// Builds by hand what SD_BUS_VTABLE_START would give. That macro names a symbol of the sd-bus
// library directly, which would need the library at link time; here the address comes from the
// library loaded at run time.
sd_bus_vtable Start(const TSdBusLibrary& L) {
  sd_bus_vtable V;
  // The entry holds a union of which only some fields are set below, so the rest must start as
  // zero.
  std::memset(&V, 0, sizeof V);
  V.type = _SD_BUS_VTABLE_START;
  V.x.start.element_size = sizeof(sd_bus_vtable);
  V.x.start.features = _SD_BUS_VTABLE_PARAM_NAMES;
  V.x.start.vtable_format_reference = L.VtableFormat;
  return V;
}
}  // namespace

// The functions sd-bus calls, and the tables that name them. Nested in the service, they can reach
// its private members. A handler that returns a negative number makes sd-bus answer the caller
// with an error.
struct SdBusTrayItemService::TCallbacks {
  // The objects' tables, made once the library is loaded, as their first
  // entry points into it, and kept, as sd-bus keeps pointers into them.
  static const std::vector<sd_bus_vtable>& ItemTable(const TSdBusLibrary& L);
  static const std::vector<sd_bus_vtable>& MenuTable(const TSdBusLibrary& L);

  static int OnRegistered(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int OnOwnerChanged(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int ItemProperty(sd_bus*, const char*, const char*, const char* Name, sd_bus_message* R,
                          void* Self, sd_bus_error*);
  static int MenuProperty(sd_bus*, const char*, const char*, const char* Name, sd_bus_message* R,
                          void* Self, sd_bus_error*);
  static int Activate(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int ContextMenu(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int Ignore(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int GetLayout(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int GetGroupProperties(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int GetProperty(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int Event(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int EventGroup(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int AboutToShow(sd_bus_message* M, void* Self, sd_bus_error* E);
  static int AboutToShowGroup(sd_bus_message* M, void* Self, sd_bus_error* E);
};

// Nothing touches the bus yet. The registration reports through the lambda whether a host shows
// the item, and the news is dropped while no handler is set, as after Hide.
SdBusTrayItemService::SdBusTrayItemService(IPlatform& Platform, IUiSession& Session)
    : FPlatform(Platform), FSession(Session), FRegistration(*this, [this](bool Shown) {
        if (FHandler) FHandler->TrayItemHostChanged(Shown);
      }) {}

SdBusTrayItemService::~SdBusTrayItemService() {
  Hide();
}

// Opens the bus on the first call only. If that failed, or the bus has ended since, later calls
// return false without another try.
bool SdBusTrayItemService::Connect() {
  if (!FTriedBus) {
    FTriedBus = true;
    FBus = TSdBusConnection::Open(FPlatform);
    // The session's bus ended: the item and its host are gone with it.
    if (FBus)
      FBus->SetOnClosed([this] {
        FWatcherOwned = false;
        FRegistration.WatcherChanged(false);
      });
  }
  return FBus && FBus->Alive();
}

// Asks in two blocking steps: first the bus itself, whether the watcher's name has an owner, then
// the watcher, whether a host is registered. Each may take up to KAskTimeoutUs, one second, so the
// caller can be held for about two. A failed first question counts as no watcher.
bool SdBusTrayItemService::WatcherRunning() {
  const TSdBusLibrary& L = FBus->Lib();
  sd_bus_message* M = nullptr;
  sd_bus_message* R = nullptr;
  sd_bus_error E = SD_BUS_ERROR_NULL;
  // sd-bus reads a "b" into an int, so a C++ bool would be too small for it.
  int Owned = 0;
  if (L.NewMethodCall(FBus->Bus(), &M, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "NameHasOwner") >= 0 &&
      L.Append(M, "s", KWatcher) >= 0 && L.Call(FBus->Bus(), M, KAskTimeoutUs, &E, &R) >= 0)
    L.Read(R, "b", &Owned);
  L.MessageUnref(M);
  L.MessageUnref(R);
  // Also resets E, which the second call needs, as sd-bus refuses an error that is already set.
  L.ErrorFree(&E);
  if (!Owned) return false;
  // A watcher without a host shows nothing; one that cannot say is believed.
  M = R = nullptr;
  // Starts at 1, so a call that fails or times out leaves it there; only a reply that reads as
  // false gives 0.
  int HostRegistered = 1;
  if (L.NewMethodCall(FBus->Bus(), &M, KWatcher, "/StatusNotifierWatcher",
                      "org.freedesktop.DBus.Properties", "Get") >= 0 &&
      L.Append(M, "ss", KWatcher, "IsStatusNotifierHostRegistered") >= 0 &&
      L.Call(FBus->Bus(), M, KAskTimeoutUs, &E, &R) >= 0)
    if (L.Read(R, "v", "b", &HostRegistered) < 0) HostRegistered = 1;
  L.MessageUnref(M);
  L.MessageUnref(R);
  L.ErrorFree(&E);
  FBus->Pump();
  return HostRegistered != 0;
}

// While the match is in place, OnOwnerChanged keeps FWatcherOwned current and no blocking question
// is needed. Without it, the watcher is asked afresh each time.
bool SdBusTrayItemService::HostRunning() {
  if (!Connect()) return false;
  if (FMatchSlot) return FWatcherOwned;
  return WatcherRunning();
}

// Begins with Hide, so a second Show replaces the first handler and menu. Each failure after the
// match is added drops what was set up so far and returns false, with no handler or menu kept.
bool SdBusTrayItemService::Show(ITrayItemHandler& Handler, TPopupMenu& Menu) {
  Hide();
  if (!Connect()) return false;
  const TSdBusLibrary& L = FBus->Lib();
  sd_bus* B = FBus->Bus();
  // Watched before the question, so that no change slips between them.
  std::string Match = std::string(
                          "type='signal',sender='org.freedesktop.DBus',"
                          "path='/org/freedesktop/DBus',interface='org.freedesktop.DBus',"
                          "member='NameOwnerChanged',arg0='") +
                      KWatcher + "'";
  if (L.AddMatch(B, &FMatchSlot, Match.c_str(), TCallbacks::OnOwnerChanged, this) < 0) {
    // HostRunning takes a set FMatchSlot to mean that the watcher is being watched.
    FMatchSlot = nullptr;
    return false;
  }
  if (!WatcherRunning()) {
    DropSlots();
    return false;
  }
  // The process id keeps the names of several programs apart: process 4321 gets
  // org.kde.StatusNotifierItem-4321-1.
  FBusName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  // FNamed stands for "published" from here on: Emit and SendMenuChanges send nothing without it,
  // and DropSlots releases the name only when it is set.
  FNamed = L.RequestName(B, FBusName.c_str(), 0) >= 0;
  // Both objects must answer before the registration starts, because a host reads their properties
  // as soon as it hears of the item.
  if (!FNamed ||
      L.AddObjectVtable(B, &FItemSlot, KItemPath, KItemInterface, TCallbacks::ItemTable(L).data(),
                        this) < 0 ||
      L.AddObjectVtable(B, &FMenuSlot, KMenuPath, KMenuInterface, TCallbacks::MenuTable(L).data(),
                        this) < 0) {
    DropSlots();
    return false;
  }
  FWatcherOwned = true;
  // The handler and the menu are in place before Start, so that whatever it sets off finds them.
  FHandler = &Handler;
  // Shared, because a deferred menu event holds its own reference and may still run after Hide has
  // dropped this one. The model is given FSession.Guarded to run its actions through.
  FMenu = std::make_shared<TDbusMenuModel>(
      Menu, [this](const std::function<void()>& Action) { FSession.Guarded(Action); });
  bool Shown = FRegistration.Start(true);
  FBus->Pump();
  return Shown;
}

// Dropping a slot ends what it stands for: an exported object, the match, or the answer still
// awaited from the watcher. Slots that were never made are skipped and dropped ones are set to
// null, so this serves a half-finished Show and a repeated Hide alike.
void SdBusTrayItemService::DropSlots() {
  if (!FBus) return;
  const TSdBusLibrary& L = FBus->Lib();
  for (sd_bus_slot** S : {&FItemSlot, &FMenuSlot, &FMatchSlot, &FRegisterSlot}) {
    if (*S) L.SlotUnref(*S);
    *S = nullptr;
  }
  // The name goes last, after the objects that were offered under it.
  if (FNamed) L.ReleaseName(FBus->Bus(), FBusName.c_str());
  FNamed = false;
}

// Harmless when nothing is shown. Clearing FHandler makes clicks that are already deferred do
// nothing, and clearing FMenu tells deferred menu events that their menu is no longer the one on
// show.
void SdBusTrayItemService::Hide() {
  FRegistration.Stop();
  DropSlots();
  FHandler = nullptr;
  FMenu.reset();
  if (FBus) FBus->Pump();
}

// Sends the item's bus name to the watcher without waiting. The outcome reaches FRegistration as
// Replied with the same ticket, from OnRegistered or, if the call could not be sent, from the
// deferred refusal at the end. Either way it is not called back from inside Register.
void SdBusTrayItemService::Register(unsigned Ticket) {
  const TSdBusLibrary& L = FBus->Lib();
  // Only the newest question's answer counts: dropping the older slot
  // drops its answer.
  if (FRegisterSlot) L.SlotUnref(FRegisterSlot);
  FRegisterSlot = nullptr;
  // The callback receives only the service, so the ticket of the question under way is kept here
  // for it.
  FRegisterTicket = Ticket;
  sd_bus_message* M = nullptr;
  // Only the bus name is passed; the host then looks for the item at the customary path, which is
  // KItemPath.
  bool Sent = L.NewMethodCall(FBus->Bus(), &M, KWatcher, "/StatusNotifierWatcher", KWatcher,
                              "RegisterStatusNotifierItem") >= 0 &&
              L.Append(M, "s", FBusName.c_str()) >= 0 &&
              L.CallAsync(FBus->Bus(), &FRegisterSlot, M, TCallbacks::OnRegistered, this, 0) >= 0;
  L.MessageUnref(M);
  if (!Sent) FBus->Defer([this, Ticket] { FRegistration.Replied(Ticket, false); });
}

int SdBusTrayItemService::TCallbacks::OnRegistered(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  bool Ok = !S.FBus->Lib().IsMethodError(M, nullptr);
  // Copied now: by the time the deferred call runs, FRegisterTicket may already belong to a newer
  // question.
  unsigned Ticket = S.FRegisterTicket;
  S.FBus->Defer([&S, Ticket, Ok] { S.FRegistration.Replied(Ticket, Ok); });
  return 0;
}

// Follows the watcher as it comes and goes, so that the item can be registered again with a new
// one.
int SdBusTrayItemService::TCallbacks::OnOwnerChanged(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const char *Name = nullptr, *Old = nullptr, *New = nullptr;
  if (S.FBus->Lib().Read(M, "sss", &Name, &Old, &New) < 0 || !Name || !New) return 0;
  if (std::strcmp(Name, KWatcher) != 0) return 0;
  // The new owner is empty when the name was given up: ":1.20" to "" means gone, "" to ":1.31"
  // means started. Reduced to a bool here, as the strings belong to the message and may not
  // outlive it.
  bool Owned = *New != 0;
  // The handler may change the clock's layout and withdraw the item: not
  // from inside the bus's processing.
  S.FBus->Defer([&S, Owned] {
    S.FWatcherOwned = Owned;
    S.FRegistration.WatcherChanged(Owned);
  });
  return 0;
}

// Sends a signal without arguments; the host answers it by reading the property again. While
// nothing is published no signal goes out, and the stored state is simply read after the next
// Show.
void SdBusTrayItemService::Emit(const char* Path, const char* Interface, const char* Member) {
  if (!FNamed) return;
  const TSdBusLibrary& L = FBus->Lib();
  sd_bus_message* M = nullptr;
  if (L.NewSignal(FBus->Bus(), &M, Path, Interface, Member) >= 0) L.Send(nullptr, M, nullptr);
  L.MessageUnref(M);
  FBus->Pump();
}

void SdBusTrayItemService::SetIcon(const std::vector<TTrayIconPixmap>& Pictures) {
  // Stored before the signal, since the host fetches IconPixmap in response and must find the new
  // pictures.
  FIcon = Pictures;
  Emit(KItemPath, KItemInterface, "NewIcon");
}

void SdBusTrayItemService::SetToolTip(const std::string& Title, const std::string& Text) {
  // An unchanged tooltip sends nothing, which spares the host a needless read of the property with
  // each repeated call.
  if (Title == FToolTipTitle && Text == FToolTipText) return;
  FToolTipTitle = Title;
  FToolTipText = Text;
  Emit(KItemPath, KItemInterface, "NewToolTip");
}

void SdBusTrayItemService::MenuChanged() {
  SendMenuChanges();
}

namespace {
void AppendValue(const TSdBusLibrary& L, sd_bus_message* M, const TDbusMenuValue& V) {
  if (const bool* B = std::get_if<bool>(&V)) {
    // Passed as an int, the type sd-bus expects for "b" among variable arguments.
    L.Append(M, "v", "b", static_cast<int>(*B));
  } else if (const int32_t* I = std::get_if<int32_t>(&V)) {
    L.Append(M, "v", "i", *I);
  } else {
    L.Append(M, "v", "s", std::get<std::string>(V).c_str());
  }
}

// Writes one a{sv}: every property is a dict entry of its own, and each container opened is closed
// before the next one starts. No properties still give a valid empty array.
void AppendProperties(const TSdBusLibrary& L, sd_bus_message* M, const TDbusMenuProperties& P) {
  L.OpenContainer(M, 'a', "{sv}");
  for (const auto& [Name, Value] : P) {
    L.OpenContainer(M, 'e', "sv");
    L.Append(M, "s", Name.c_str());
    AppendValue(L, M, Value);
    L.CloseContainer(M);
  }
  L.CloseContainer(M);
}

// Writes a node and, by recursion, everything below it. A D-Bus type cannot contain itself, so
// each child is wrapped in a variant: a root with one leaf becomes (0, {...}, [variant (1, {...},
// [])]).
void AppendLayout(const TSdBusLibrary& L, sd_bus_message* M, const TDbusMenuLayout& Node) {
  L.OpenContainer(M, 'r', "ia{sv}av");
  L.Append(M, "i", Node.Id);
  AppendProperties(L, M, Node.Properties);
  L.OpenContainer(M, 'a', "v");
  for (const TDbusMenuLayout& Child : Node.Children) {
    L.OpenContainer(M, 'v', "(ia{sv}av)");
    AppendLayout(L, M, Child);
    L.CloseContainer(M);
  }
  L.CloseContainer(M);
  L.CloseContainer(M);
}

// Shared by the reply to GetGroupProperties and the first list of ItemsPropertiesUpdated, which
// have the same type.
void AppendItems(const TSdBusLibrary& L, sd_bus_message* M,
                 const std::vector<TDbusMenuItemProperties>& Items) {
  L.OpenContainer(M, 'a', "(ia{sv})");
  for (const TDbusMenuItemProperties& I : Items) {
    L.OpenContainer(M, 'r', "ia{sv}");
    L.Append(M, "i", I.Id);
    AppendProperties(L, M, I.Properties);
    L.CloseContainer(M);
  }
  L.CloseContainer(M);
}

void AppendPixmaps(const TSdBusLibrary& L, sd_bus_message* M,
                   const std::vector<TTrayIconPixmap>& Pictures) {
  L.OpenContainer(M, 'a', "(iiay)");
  for (const TTrayIconPixmap& P : Pictures) {
    L.OpenContainer(M, 'r', "iiay");
    L.Append(M, "ii", P.Width, P.Height);
    // The bytes go out as they stand, so Argb must already hold four bytes a pixel in network
    // order, alpha first, as StatusNotifierItem hosts read them.
    L.AppendArray(M, 'y', P.Argb.data(), P.Argb.size());
    L.CloseContainer(M);
  }
  L.CloseContainer(M);
}

// Sends the reply built so far, or the error where building failed.
int Finish(const TSdBusLibrary& L, sd_bus_message* R, int Result) {
  if (Result >= 0) Result = L.Send(nullptr, R, nullptr);
  L.MessageUnref(R);
  // A positive result tells sd-bus that the call has been answered; a negative one makes it send
  // an error instead. The reply is released in both cases, so the caller must not touch it again.
  return Result < 0 ? Result : 1;
}
}  // namespace

void SdBusTrayItemService::SendMenuChanges() {
  // Refresh is not even asked while the item is unpublished, as there is nobody to tell of the
  // changes.
  if (!FMenu || !FNamed) return;
  TDbusMenuChanges C = FMenu->Refresh();
  if (C.Empty()) return;
  const TSdBusLibrary& L = FBus->Lib();
  sd_bus_message* M = nullptr;
  // One signal at most. After a layout change the host fetches the items again through GetLayout,
  // which brings their properties along, so the two lists are not sent as well.
  if (C.Layout) {
    if (L.NewSignal(FBus->Bus(), &M, KMenuPath, KMenuInterface, "LayoutUpdated") >= 0 &&
        L.Append(M, "ui", C.Layout->Revision, C.Layout->Parent) >= 0)
      L.Send(nullptr, M, nullptr);
  } else if (L.NewSignal(FBus->Bus(), &M, KMenuPath, KMenuInterface, "ItemsPropertiesUpdated") >=
             0) {
    AppendItems(L, M, C.Updated);
    // The signal's type has two arrays, so this one is written even when nothing was removed.
    L.OpenContainer(M, 'a', "(ias)");
    for (const TDbusMenuRemovedProperties& R : C.Removed) {
      L.OpenContainer(M, 'r', "ias");
      L.Append(M, "i", R.Id);
      L.OpenContainer(M, 'a', "s");
      for (const std::string& N : R.Names) L.Append(M, "s", N.c_str());
      L.CloseContainer(M);
      L.CloseContainer(M);
    }
    L.CloseContainer(M);
    L.Send(nullptr, M, nullptr);
  }
  L.MessageUnref(M);
  FBus->Pump();
}

// One getter for the whole item table, choosing by name. Whatever matches no branch is written as
// the tooltip, so a property added to ItemTable needs its own branch here, with a value of the
// type declared there.
int SdBusTrayItemService::TCallbacks::ItemProperty(sd_bus*, const char*, const char*,
                                                   const char* Name, sd_bus_message* R, void* Self,
                                                   sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  std::string_view N = Name;
  if (N == "Category") return L.Append(R, "s", "ApplicationStatus");
  if (N == "Id") return L.Append(R, "s", "zorbula");
  if (N == "Title") return L.Append(R, "s", "Zorbula");
  if (N == "Status") return L.Append(R, "s", "Active");
  if (N == "IconName") return L.Append(R, "s", "");
  if (N == "Menu") return L.Append(R, "o", KMenuPath);
  // False tells the host that a plain click should call Activate rather than open the menu.
  if (N == "ItemIsMenu") return L.Append(R, "b", 0);
  if (N == "WindowId") return L.Append(R, "i", 0);
  if (N == "IconPixmap") {
    AppendPixmaps(L, R, S.FIcon);
    return 1;
  }
  // ToolTip: (icon name, icon pictures, title, text).
  L.OpenContainer(R, 'r', "sa(iiay)ss");
  L.Append(R, "s", "");
  // The tooltip has no pictures of its own, but the type still calls for the array.
  AppendPixmaps(L, R, {});
  L.Append(R, "ss", S.FToolTipTitle.c_str(), S.FToolTipText.c_str());
  return L.CloseContainer(R);
}

// Works like ItemProperty: the last return serves the one name left in MenuTable, with an array of
// no elements.
int SdBusTrayItemService::TCallbacks::MenuProperty(sd_bus*, const char*, const char*,
                                                   const char* Name, sd_bus_message* R, void* Self,
                                                   sd_bus_error*) {
  const TSdBusLibrary& L = Me(Self).FBus->Lib();
  std::string_view N = Name;
  if (N == "Version") return L.Append(R, "u", 3u);
  if (N == "Status") return L.Append(R, "s", "normal");
  if (N == "TextDirection") return L.Append(R, "s", "ltr");
  return L.Append(R, "as", 0);  // IconThemePath
}

int SdBusTrayItemService::TCallbacks::Activate(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  // The dialog it opens runs its own loop: after this reply has gone.
  S.FBus->Defer([&S] {
    // Checked when the deferred call runs, not when the click arrives, as Hide may come in
    // between.
    if (S.FHandler) S.FHandler->TrayItemActivated();
  });
  return S.FBus->Lib().ReplyMethodReturn(M, nullptr);
}

int SdBusTrayItemService::TCallbacks::ContextMenu(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  // These values go to the handler if the position cannot be read; the menu is asked for all the
  // same.
  int32_t X = -1, Y = -1;
  S.FBus->Lib().Read(M, "ii", &X, &Y);
  S.FBus->Defer([&S, X, Y] {
    if (S.FHandler) S.FHandler->TrayItemMenuAsked(X, Y);
  });
  return S.FBus->Lib().ReplyMethodReturn(M, nullptr);
}

// Answers with an empty reply, so that a host calling SecondaryActivate or Scroll gets no error
// for it.
int SdBusTrayItemService::TCallbacks::Ignore(sd_bus_message* M, void* Self, sd_bus_error*) {
  return Me(Self).FBus->Lib().ReplyMethodReturn(M, nullptr);
}

// Returns the revision together with the part of the tree below Parent, limited by Depth and to
// the properties named. A null menu and an unknown item both end in the same InvalidArgs error, so
// the code after that check can rely on FMenu.
int SdBusTrayItemService::TCallbacks::GetLayout(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  int32_t Parent = 0, Depth = -1;
  char** Names = nullptr;
  int R = L.Read(M, "ii", &Parent, &Depth);
  if (R >= 0) R = L.ReadStrv(M, &Names);
  if (R < 0) return R;
  std::optional<TDbusMenuLayout> Layout;
  // The names must be taken in both branches, since the array is the caller's to free even when
  // there is no menu to ask.
  if (S.FMenu)
    Layout = S.FMenu->Layout(Parent, Depth, TakeStrv(Names));
  else
    TakeStrv(Names);
  if (!Layout) return L.ReplyMethodErrorf(M, KInvalidArgs, "No menu item %d", Parent);
  sd_bus_message* Reply = nullptr;
  R = L.NewMethodReturn(M, &Reply);
  if (R >= 0) R = L.Append(Reply, "u", S.FMenu->Revision());
  if (R >= 0) AppendLayout(L, Reply, *Layout);
  return Finish(L, Reply, R);
}

int SdBusTrayItemService::TCallbacks::GetGroupProperties(sd_bus_message* M, void* Self,
                                                         sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  const void* Ids = nullptr;
  size_t Size = 0;
  char** Names = nullptr;
  int R = L.ReadArray(M, 'i', &Ids, &Size);
  if (R >= 0) R = L.ReadStrv(M, &Names);
  if (R < 0) return R;
  // Size counts bytes, so 12 bytes are three ids. They are copied because Ids points into the
  // message.
  std::vector<int32_t> IdList(static_cast<const int32_t*>(Ids),
                              static_cast<const int32_t*>(Ids) + Size / sizeof(int32_t));
  std::vector<std::string> NameList = TakeStrv(Names);
  std::vector<TDbusMenuItemProperties> Items;
  // Without a menu the reply is an empty list, not an error as in GetLayout.
  if (S.FMenu) Items = S.FMenu->GroupProperties(IdList, NameList);
  sd_bus_message* Reply = nullptr;
  R = L.NewMethodReturn(M, &Reply);
  if (R >= 0) AppendItems(L, Reply, Items);
  return Finish(L, Reply, R);
}

int SdBusTrayItemService::TCallbacks::GetProperty(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  int32_t Id = 0;
  const char* Name = nullptr;
  int R = L.Read(M, "is", &Id, &Name);
  if (R < 0) return R;
  std::optional<TDbusMenuValue> V;
  if (S.FMenu) V = S.FMenu->Property(Id, Name);
  // An empty V covers both a missing menu and a property the model does not give; either is an
  // error to the caller, never an empty value.
  if (!V) return L.ReplyMethodErrorf(M, KInvalidArgs, "No property %s of item %d", Name, Id);
  sd_bus_message* Reply = nullptr;
  R = L.NewMethodReturn(M, &Reply);
  if (R >= 0) AppendValue(L, Reply, *V);
  return Finish(L, Reply, R);
}

// Only notes what happened and replies; the model hears of it later. The event's name is copied
// into a string first, because EventId points into a message that may be gone by then.
int SdBusTrayItemService::TCallbacks::Event(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  int32_t Id = 0;
  const char* EventId = nullptr;
  int R = L.Read(M, "is", &Id, &EventId);
  if (R < 0) return R;
  // The data and the timestamp that follow say nothing the menu needs.
  std::string What = EventId ? EventId : "";
  // A click may open a dialog with its own loop, or withdraw the item and
  // its menu with it: after the reply, and on a menu kept alive meanwhile.
  std::shared_ptr<TDbusMenuModel> Menu = S.FMenu;
  S.FBus->Defer([&S, Menu, Id, What] {
    if (!Menu) return;
    Menu->Event(Id, What);
    // The action may have hidden the item or shown another menu. Changes are sent only if this
    // menu is still the current one.
    if (S.FMenu == Menu) S.SendMenuChanges();
  });
  return L.ReplyMethodReturn(M, nullptr);
}

// Reads the whole group before anything runs, so a malformed message returns an error without any
// of its events having taken effect.
int SdBusTrayItemService::TCallbacks::EventGroup(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  std::vector<std::pair<int32_t, std::string>> Events;
  int R = L.EnterContainer(M, 'a', "(isvu)");
  if (R < 0) return R;
  // Positive while another element follows, 0 at the end of the array, negative on an error, which
  // is why R is checked again after the loop.
  while ((R = L.EnterContainer(M, 'r', "isvu")) > 0) {
    int32_t Id = 0;
    const char* EventId = nullptr;
    uint32_t Time = 0;
    // The data and the time are not used but must be consumed: sd-bus will not leave a container
    // that still has unread content.
    if ((R = L.Read(M, "is", &Id, &EventId)) < 0 || (R = L.Skip(M, "v")) < 0 ||
        (R = L.Read(M, "u", &Time)) < 0 || (R = L.ExitContainer(M)) < 0)
      return R;
    Events.emplace_back(Id, EventId ? EventId : "");
  }
  if (R < 0 || (R = L.ExitContainer(M)) < 0) return R;
  std::shared_ptr<TDbusMenuModel> Menu = S.FMenu;
  // The changes are sent once after the last event, so three events lead to one signal at most.
  S.FBus->Defer([&S, Menu, Events] {
    if (!Menu) return;
    for (const auto& [Id, What] : Events) Menu->Event(Id, What);
    if (S.FMenu == Menu) S.SendMenuChanges();
  });
  // No id is reported as unknown: those events are ignored, as Event does.
  return L.ReplyMethodReturn(M, "ai", 0);
}

// Answered directly rather than deferred, as the reply needs the model's answer. Without a menu
// there is nothing to fetch.
int SdBusTrayItemService::TCallbacks::AboutToShow(sd_bus_message* M, void* Self, sd_bus_error*) {
  SdBusTrayItemService& S = Me(Self);
  int32_t Id = 0;
  S.FBus->Lib().Read(M, "i", &Id);
  bool Fetch = S.FMenu && S.FMenu->AboutToShow(Id);
  return S.FBus->Lib().ReplyMethodReturn(M, "b", static_cast<int>(Fetch));
}

int SdBusTrayItemService::TCallbacks::AboutToShowGroup(sd_bus_message* M, void* Self,
                                                       sd_bus_error*) {
  // The menu is always up to date: nothing to fetch, no id in error.
  return Me(Self).FBus->Lib().ReplyMethodReturn(M, "aiai", 0, 0);
}

// Built on the first call and shared by all later ones. The zero offset in each property makes
// sd-bus pass the service itself to the getter; another value would shift Self.
const std::vector<sd_bus_vtable>& SdBusTrayItemService::TCallbacks::ItemTable(
    const TSdBusLibrary& L) {
  // Marks properties whose value stays fixed, so hosts may cache them. IconPixmap and ToolTip go
  // without it, since SetIcon and SetToolTip replace them while the item is shown.
  constexpr auto Const = SD_BUS_VTABLE_PROPERTY_CONST;
  static const std::vector<sd_bus_vtable> T = {
      Start(L),
      SD_BUS_PROPERTY("Category", "s", ItemProperty, 0, Const),
      SD_BUS_PROPERTY("Id", "s", ItemProperty, 0, Const),
      SD_BUS_PROPERTY("Title", "s", ItemProperty, 0, Const),
      SD_BUS_PROPERTY("Status", "s", ItemProperty, 0, 0),
      SD_BUS_PROPERTY("IconName", "s", ItemProperty, 0, 0),
      SD_BUS_PROPERTY("IconPixmap", "a(iiay)", ItemProperty, 0, 0),
      SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", ItemProperty, 0, 0),
      SD_BUS_PROPERTY("Menu", "o", ItemProperty, 0, Const),
      SD_BUS_PROPERTY("ItemIsMenu", "b", ItemProperty, 0, Const),
      SD_BUS_PROPERTY("WindowId", "i", ItemProperty, 0, Const),
      SD_BUS_METHOD_WITH_NAMES("Activate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", , Activate,
                               0),
      SD_BUS_METHOD_WITH_NAMES("ContextMenu", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", ,
                               ContextMenu, 0),
      SD_BUS_METHOD_WITH_NAMES("SecondaryActivate", "ii", SD_BUS_PARAM(x) SD_BUS_PARAM(y), "", ,
                               Ignore, 0),
      SD_BUS_METHOD_WITH_NAMES("Scroll", "is", SD_BUS_PARAM(delta) SD_BUS_PARAM(orientation), "", ,
                               Ignore, 0),
      SD_BUS_SIGNAL("NewIcon", "", 0),
      SD_BUS_SIGNAL("NewToolTip", "", 0),
      SD_BUS_SIGNAL_WITH_NAMES("NewStatus", "s", SD_BUS_PARAM(status), 0),
      SD_BUS_VTABLE_END,
  };
  return T;
}

// The type strings are a contract with the handlers: "iias" must match what GetLayout reads, and
// "u(ia{sv}av)" what it and AppendLayout write. A change on one side needs the same change on the
// other, and likewise for the signals sent by SendMenuChanges.
const std::vector<sd_bus_vtable>& SdBusTrayItemService::TCallbacks::MenuTable(
    const TSdBusLibrary& L) {
  constexpr auto Const = SD_BUS_VTABLE_PROPERTY_CONST;
  static const std::vector<sd_bus_vtable> T = {
      Start(L),
      SD_BUS_PROPERTY("Version", "u", MenuProperty, 0, Const),
      SD_BUS_PROPERTY("Status", "s", MenuProperty, 0, Const),
      SD_BUS_PROPERTY("TextDirection", "s", MenuProperty, 0, Const),
      SD_BUS_PROPERTY("IconThemePath", "as", MenuProperty, 0, Const),
      SD_BUS_METHOD_WITH_NAMES(
          "GetLayout", "iias",
          SD_BUS_PARAM(parentId) SD_BUS_PARAM(recursionDepth) SD_BUS_PARAM(propertyNames),
          "u(ia{sv}av)", SD_BUS_PARAM(revision) SD_BUS_PARAM(layout), GetLayout, 0),
      SD_BUS_METHOD_WITH_NAMES("GetGroupProperties", "aias",
                               SD_BUS_PARAM(ids) SD_BUS_PARAM(propertyNames), "a(ia{sv})",
                               SD_BUS_PARAM(properties), GetGroupProperties, 0),
      SD_BUS_METHOD_WITH_NAMES("GetProperty", "is", SD_BUS_PARAM(id) SD_BUS_PARAM(name), "v",
                               SD_BUS_PARAM(value), GetProperty, 0),
      SD_BUS_METHOD_WITH_NAMES("Event", "isvu",
                               SD_BUS_PARAM(id) SD_BUS_PARAM(eventId) SD_BUS_PARAM(data)
                                   SD_BUS_PARAM(timestamp),
                               "", , Event, 0),
      SD_BUS_METHOD_WITH_NAMES("EventGroup", "a(isvu)", SD_BUS_PARAM(events), "ai",
                               SD_BUS_PARAM(idErrors), EventGroup, 0),
      SD_BUS_METHOD_WITH_NAMES("AboutToShow", "i", SD_BUS_PARAM(id), "b", SD_BUS_PARAM(needUpdate),
                               AboutToShow, 0),
      SD_BUS_METHOD_WITH_NAMES("AboutToShowGroup", "ai", SD_BUS_PARAM(ids), "aiai",
                               SD_BUS_PARAM(updatesNeeded) SD_BUS_PARAM(idErrors), AboutToShowGroup,
                               0),
      SD_BUS_SIGNAL_WITH_NAMES("LayoutUpdated", "ui", SD_BUS_PARAM(revision) SD_BUS_PARAM(parent),
                               0),
      SD_BUS_SIGNAL_WITH_NAMES("ItemsPropertiesUpdated", "a(ia{sv})a(ias)",
                               SD_BUS_PARAM(updatedProps) SD_BUS_PARAM(removedProps), 0),
      SD_BUS_VTABLE_END,
  };
  return T;
}
