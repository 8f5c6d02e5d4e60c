/*
 * Shows a desktop notification over the session bus and takes it down when its time is up. Notify
 * sends the text and picture without waiting; the answer arrives later in OnNotified, which keeps
 * the server's id and starts the timer that ends in Close. That id goes out with the next Notify,
 * so the server replaces the old notification instead of adding another.
 */
#include "platform/dbus/SdBusNotificationService.h"

#include <vector>

#include "forms/IPlatform.h"
#include "platform/dbus/TSdBusConnection.h"

namespace {
constexpr const char* KService = "org.freedesktop.Notifications";
constexpr const char* KPath = "/org/freedesktop/Notifications";
}  // namespace

struct SdBusNotificationService::TCallbacks {
  static int OnNotified(sd_bus_message* M, void* Self, sd_bus_error* E);
};

SdBusNotificationService::SdBusNotificationService(IPlatform& Platform) : FPlatform(Platform) {}

// The timer and the pending answer both carry this object, so both are dropped before it goes. A
// slot exists only once FBus does.
SdBusNotificationService::~SdBusNotificationService() {
  StopCloseTimer();
  if (FNotifySlot) FBus->Lib().SlotUnref(FNotifySlot);
}

void SdBusNotificationService::Notify(const std::string& Summary, const std::string& Body,
                                      const TBitmap& Icon, int Seconds) {
  // One attempt only: a bus that could not be opened is not tried again.
  if (!FTriedBus) {
    FTriedBus = true;
    FBus = TSdBusConnection::Open(FPlatform);
  }
  if (!FBus || !FBus->Alive()) return;
  const TSdBusLibrary& L = FBus->Lib();
  // An answer still to come belongs to a notification this one replaces.
  if (FNotifySlot) L.SlotUnref(FNotifySlot);
  FNotifySlot = nullptr;
  StopCloseTimer();
  FSeconds = Seconds;

  // image-data: width, height, row stride, alpha, bits per sample,
  // channels, then the rows as RGB bytes.
  const int W = Icon.Width(), H = Icon.Height();
  std::vector<uint8_t> Rgb;
  Rgb.reserve(static_cast<size_t>(W) * H * 3);
  for (int Y = 0; Y < H; ++Y) {
    const TColor* Row = Icon.ScanLine(Y);
    for (int X = 0; X < W; ++X) {
      // The lowest byte goes first: 0x00332211 becomes 11, 22, 33.
      uint32_t C = static_cast<uint32_t>(Row[X]);
      Rgb.push_back(C & 0xFF);
      Rgb.push_back((C >> 8) & 0xFF);
      Rgb.push_back((C >> 16) & 0xFF);
    }
  }
  sd_bus_message* M = nullptr;
  int R = L.NewMethodCall(FBus->Bus(), &M, KService, KPath, KService, "Notify");
  if (R >= 0) R = L.Append(M, "susssas", "Zorbula", FLastId, "", Summary.c_str(), Body.c_str(), 0);
  if (R >= 0) R = L.OpenContainer(M, 'a', "{sv}");
  if (R >= 0 && !Icon.Empty()) {
    if (R >= 0) R = L.OpenContainer(M, 'e', "sv");
    if (R >= 0) R = L.Append(M, "s", "image-data");
    if (R >= 0) R = L.OpenContainer(M, 'v', "(iiibiiay)");
    if (R >= 0) R = L.OpenContainer(M, 'r', "iiibiiay");
    // The rows are unpadded: a 10 x 4 picture has a stride of 30 and 120 bytes in all.
    if (R >= 0) R = L.Append(M, "iiibii", W, H, W * 3, 0, 8, 3);
    if (R >= 0) R = L.AppendArray(M, 'y', Rgb.data(), Rgb.size());
    // Closes the struct, the variant and the dict entry; the hints array itself is closed below,
    // with or without a picture.
    for (int I = 0; I < 3 && R >= 0; ++I) R = L.CloseContainer(M);
  }
  if (R >= 0) R = L.CloseContainer(M);
  if (R >= 0) R = L.Append(M, "i", Seconds > 0 ? Seconds * 1000 : -1);
  // No time: the server's own. No service: the bus answers with an error, which is dropped.
  if (R >= 0) L.CallAsync(FBus->Bus(), &FNotifySlot, M, TCallbacks::OnNotified, this, 0);
  L.MessageUnref(M);
  FBus->Pump();
}

// The time counts from the answer, not from the call. An error or a zero id keeps the old FLastId
// and starts no timer.
int SdBusNotificationService::TCallbacks::OnNotified(sd_bus_message* M, void* Self, sd_bus_error*) {
  auto& S = *static_cast<SdBusNotificationService*>(Self);
  const TSdBusLibrary& L = S.FBus->Lib();
  uint32_t Id = 0;
  if (L.IsMethodError(M, nullptr) || L.Read(M, "u", &Id) < 0 || Id == 0) return 0;
  S.FLastId = Id;
  if (S.FSeconds > 0)
    S.FCloseTimer =
        S.FPlatform.StartTimer(static_cast<unsigned>(S.FSeconds) * 1000u, [&S] { S.Close(); });
  return 0;
}

void SdBusNotificationService::Close() {
  StopCloseTimer();
  if (!FBus->Alive()) return;
  const TSdBusLibrary& L = FBus->Lib();
  sd_bus_message* M = nullptr;
  if (L.NewMethodCall(FBus->Bus(), &M, KService, KPath, KService, "CloseNotification") >= 0 &&
      L.Append(M, "u", FLastId) >= 0)
    L.CallAsync(FBus->Bus(), nullptr, M, nullptr, nullptr, 0);
  L.MessageUnref(M);
  FBus->Pump();
}

void SdBusNotificationService::StopCloseTimer() {
  if (FCloseTimer) FPlatform.StopTimer(FCloseTimer);
  FCloseTimer = 0;
}
