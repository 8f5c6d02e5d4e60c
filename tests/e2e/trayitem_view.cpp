// The tray item and the notifications on the session bus through the real
// platform's event loop, without the clock window: a menu of "&Wecker..."
// and the check item "Stets im &Vordergrund" (a click toggles it). Reads
// commands from standard input, one a line: "show [sizes]" (offers the item,
// with pictures of a known pattern, 22 and 48 px unless sizes are given),
// "icon [sizes]" (sends new ones),
// "tooltip <text>", "notify <seconds>", "maps" (prints "maps <n>", how many
// of the process's mappings are of libsystemd), "hide", "quit". Prints
// "show <0|1>", "activated", "menu <x> <y>", "host <0|1>", "checked <0|1>".
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ZorbulaIdentity.h"
#include "forms/TApplication.h"
#include "forms/TLocalTime.h"
#include "forms/TPopupMenu.h"
#include "platform/dbus/SdBusNotificationService.h"
#include "platform/dbus/SdBusTrayItemService.h"
#include "platform/fltk/FltkPlatform.h"
#include "platform/os/LinuxSystemClock.h"

namespace {

void Say(const std::string& Line) {
  std::printf("%s\n", Line.c_str());
  std::fflush(stdout);
}

int Mappings() {
  std::ifstream Maps("/proc/self/maps");
  std::string Line;
  int N = 0;
  while (std::getline(Maps, Line))
    if (Line.find("libsystemd") != std::string::npos) ++N;
  return N;
}

// Each pixel's bytes tell its place: alpha 255, then x, y and the size.
std::vector<TTrayIconPixmap> Pictures(const std::string& Sizes) {
  std::vector<TTrayIconPixmap> Out;
  std::istringstream In(Sizes.empty() ? "22 48" : Sizes);
  for (int Size; In >> Size && Size > 0 && Size < 256;) {
    TTrayIconPixmap P{Size, Size, {}};
    for (int Y = 0; Y < Size; ++Y)
      for (int X = 0; X < Size; ++X)
        P.Argb.insert(P.Argb.end(), {255, static_cast<uint8_t>(X * 5), static_cast<uint8_t>(Y * 5),
                                     static_cast<uint8_t>(Size)});
    Out.push_back(P);
  }
  return Out;
}

struct THandler : ITrayItemHandler {
  void TrayItemActivated() override { Say("activated"); }
  void TrayItemMenuAsked(int X, int Y) override {
    Say("menu " + std::to_string(X) + " " + std::to_string(Y));
  }
  void TrayItemHostChanged(bool Shown) override { Say(Shown ? "host 1" : "host 0"); }
};

}  // namespace

int main() {
  static LinuxSystemClock SystemClock;
  SetSystemClock(&SystemClock);
  THandOffQueue HandOffs;
  FltkPlatform Platform("./", ZorbulaIdentity());
  Application = new TApplication(HandOffs);
  Application->SetPlatform(&Platform);
  Platform.Attach(*Application, HandOffs);

  auto* Menu = new TPopupMenu(Application);
  auto* Wecker = new TMenuItem(Menu);
  Wecker->SetCaption("&Wecker...");
  Menu->Items().Add(Wecker);
  auto* Vorne = new TMenuItem(Menu);
  Vorne->SetCaption("Stets im &Vordergrund");
  Vorne->SetCheckItem(true);
  Vorne->OnClick = [Vorne](TObject*) {
    Vorne->SetChecked(!Vorne->Checked());
    Say(Vorne->Checked() ? "checked 1" : "checked 0");
  };
  Menu->Items().Add(Vorne);

  THandler Handler;
  SdBusTrayItemService Tray(Platform, *Application);
  SdBusNotificationService Notes(Platform);
  std::string Pending;
  Platform.WatchHandle(0, [&] {
    char Buffer[256];
    ssize_t N = read(0, Buffer, sizeof Buffer);
    if (N <= 0) {
      Platform.UnwatchHandle(0);
      Platform.Terminate();
      return;
    }
    Pending.append(Buffer, static_cast<size_t>(N));
    size_t End;
    while ((End = Pending.find('\n')) != std::string::npos) {
      std::istringstream Line(Pending.substr(0, End));
      Pending.erase(0, End + 1);
      std::string Command, Rest;
      Line >> Command;
      std::getline(Line >> std::ws, Rest);
      if (Command == "show") {
        bool Shown = Tray.Show(Handler, *Menu);
        Tray.SetIcon(Pictures(Rest));
        Say(Shown ? "show 1" : "show 0");
      } else if (Command == "icon") {
        Tray.SetIcon(Pictures(Rest));
      } else if (Command == "tooltip") {
        Tray.SetToolTip("Zorbula", Rest);
      } else if (Command == "notify") {
        TBitmap Icon(16, 16, clRed);
        Notes.Notify("Zorbula", "Wecker 7:00", Icon, std::stoi(Rest));
      } else if (Command == "maps") {
        Say("maps " + std::to_string(Mappings()));
      } else if (Command == "hide") {
        Tray.Hide();
      } else if (Command == "quit") {
        Platform.Terminate();
      }
    }
  });
  Application->Run();
  Tray.Hide();
  delete Application;
  return 0;
}
