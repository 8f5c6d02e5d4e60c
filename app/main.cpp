#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/ZorbulaIdentity.h"
#include "clock/TForm1.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "dialogs/Tupdateform.h"
#include "forms/DisplayScale.h"
#include "forms/TApplication.h"
#include "forms/THandOffQueue.h"
#include "forms/TIniFile.h"
#include "forms/TLocalTime.h"
#include "platform/fltk/FltkPlatform.h"
#include "platform/fltk/FltkSaveDialogService.h"
#include "platform/os/CanberraSoundService.h"
#include "platform/os/CurlHttpClient.h"
#include "platform/os/FileDescriptors.h"
#include "platform/os/InotifyFileWatch.h"
#include "platform/os/InstanceLock.h"
#include "platform/os/LinuxSystemClock.h"
#include "platform/os/MinisignVerifier.h"
#include "platform/os/PosixFileService.h"
#include "platform/os/PosixTextFileStorage.h"
#include "platform/os/PosixThreadScheduler.h"
#include "platform/os/TMonotonicClock.h"
#include "platform/os/TerminationSignals.h"
#include "platform/os/TextCatalog.h"
#include "platform/os/XdgShellService.h"
#include "resources/ProgramIcon.h"
#ifdef ZORBULA_WAYLAND
#include "platform/wayland/WaylandPlatform.h"
#endif
#ifdef ZORBULA_SD_BUS
#include "platform/dbus/SdBusNotificationService.h"
#include "platform/dbus/SdBusTrayItemService.h"
#endif

namespace {

// The program's version, which the online update compares with the server's.
constexpr float OwnVersion = 2.0f;
// The update server's folder, set at build time (ZORBULA_UPDATE_BASE).
constexpr const char* UpdateBaseAddress = ZORBULA_UPDATE_BASE;

std::string ExecutablePath() {
  char Path[PATH_MAX];
  const ssize_t N = readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  return N > 0 ? std::string(Path, static_cast<size_t>(N)) : std::string();
}

// The local time is the system's; the clock reads it from its first tick to
// the last.
LinuxSystemClock SystemClock;

// The clock's own descriptors, the display connection and its loop's wake-up
// pipe, the signals' pipe and the timer's three, with room for what it opens
// now and then: a settings write, the sounds' folder, the sound server, a
// download, the help file and the fonts.
constexpr int DescriptorsNeeded = 32;

// Where the compositor offers the layer shell, the clock window is a layer
// surface and everything else stays with Platform; ZORBULA_BACKEND=x11 keeps
// the clock an X11 window. Null where the clock window stays an X11 window.
std::unique_ptr<IPlatform> LayerShellPlatform(IPlatform& Platform) {
#ifdef ZORBULA_WAYLAND
  const char* Backend = std::getenv("ZORBULA_BACKEND");
  if (!std::getenv("WAYLAND_DISPLAY") || (Backend && std::string(Backend) == "x11")) return nullptr;
  std::unique_ptr<WaylandConnection> Connection = WaylandConnection::Open();
  if (!Connection) return nullptr;
  return std::make_unique<WaylandPlatform>(Platform, std::move(Connection), [](const TForm& F) {
    return dynamic_cast<const TForm1*>(&F) != nullptr;
  });
#else
  (void)Platform;
  return nullptr;
#endif
}

// The layer shell's platform meets the running program as the X11 one does.
void AttachLayerShell(IPlatform* Layered, TApplication& Program) {
#ifdef ZORBULA_WAYLAND
  if (auto* Wayland = dynamic_cast<WaylandPlatform*>(Layered)) Wayland->Attach(Program, Program);
#else
  (void)Layered;
  (void)Program;
#endif
}

int RunClock(bool& Started) {
  SetSystemClock(&SystemClock);
  const std::string Exe = ExecutablePath();
  const TFileLocations Files = TFileLocations::Detect(Exe);
  // Before the first text is looked up.
  TextCatalog::Open(Files.LocaleFolder);
  const TPlatformIdentity Identity = ZorbulaIdentity();
  // Caught from the start: a session that ends while the clock starts still
  // closes it.
  TerminationSignals Signals;
  // What the timer's worker hands the UI thread; it outlives the platform
  // and the forms that use it.
  THandOffQueue HandOffs;
  FltkPlatform Platform(Files.DataFolder, Identity);
  // One clock per desktop. On a Wayland display a running one holds the
  // display's lock, whichever back end it shows its window with; of copies
  // started at the same instant only one takes it.
  InstanceLock Instance;
  if (const char* Wayland = std::getenv("WAYLAND_DISPLAY")) {
    const char* Runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string Lock = InstanceLock::PathFor(Runtime ? Runtime : "", Wayland);
    if (Instance.Take(Lock) == InstanceLock::TResult::Held) return 0;
  }
  const std::unique_ptr<IPlatform> Layered = LayerShellPlatform(Platform);
  // The layer surface starts, ticks and draws without X.
  if (!Layered) Platform.OpenDisplay();
  IPlatform& Desktop = Layered ? *Layered : Platform;
  // On X a running clock is known by its application window. The lookup and
  // the creation of this one's are a single step, so that of copies started
  // at the same instant only one goes on.
  IWindowSystem& Windows = Desktop.WindowSystem();
  bool Running = false;
  Windows.Exclusively([&] {
    Running = Windows.FindWindow("TApplication", "Zorbula") != 0;
    if (Running) return;
    Application = new TApplication(HandOffs);
    Application->SetPlatform(&Desktop);
    Platform.Attach(*Application, HandOffs);
    AttachLayerShell(Layered.get(), *Application);
    Application->SetExeName(Exe);
    Application->SetFileLocations(Files);
    Application->Initialize();
    Application->SetTitle("Zorbula");
  });
  if (Running) return 0;

  CurlHttpClient Http([&Platform](double Seconds) { Platform.Wait(Seconds); },
                      [&Platform] { Platform.Wake(); });
  // The end of the session closes the clock as its close command does, with
  // a download cut short. During start-up it ends the message boxes that
  // start-up shows, and the clock closes as soon as it runs.
  Platform.WatchHandle(Signals.Handle(), [&Signals, &Http] {
    if (!Signals.Take()) return;
    Http.Cancel();
    Application->EndSession();
  });

  std::vector<TBitmap> Icons;
  for (int Size : ProgramIconSizes) Icons.push_back(MakeProgramIcon(Size));
  Platform.SetProgramIcons(Icons);
  // The about box shows it at 32 x 32, one of the sizes just drawn.
  for (const TBitmap& Icon : Icons)
    if (Icon.Width() == 32) Application->SetIcon(Icon);
  XdgShellService Shell;
  CanberraSoundService Sound;
  // The tray of the desktop's own protocol and its notifications, on the
  // session bus; the bus library is loaded when either is first needed.
#ifdef ZORBULA_SD_BUS
  SdBusTrayItemService TrayItem(Platform, *Application);
  SdBusNotificationService Notifications(Platform);
  ITrayItemService* const TrayItemService = &TrayItem;
  INotificationService* const NotificationService = &Notifications;
#else
  ITrayItemService* const TrayItemService = nullptr;
  INotificationService* const NotificationService = nullptr;
#endif
  PosixTextFileStorage Storage;
  // The one settings file, for the program's life: the scale, the clock
  // window and the alarm dialog read and write it.
  TIniFile Settings = Files.OpenSettings(Storage);
  // Everything is shown at the scale the settings or the desktop give, from
  // the first window on, and again whenever the desktop's resources change;
  // lowered where the clock window in its largest layout would not fit the
  // primary monitor.
  const auto FollowScale = [&Settings, &Desktop, &Windows] {
    const int Asked = ScaleFor(Desktop.DisplayDpi(), Settings.ReadInteger("Clock", "Scale", 0));
    Application->SetScale(FittingScale(Asked, TForm1::StandardWidth, TForm1::StandardHeight,
                                       Windows.PrimaryMonitor()));
  };
  Application->Guarded(FollowScale);
  Desktop.SetResourcesChanged([&FollowScale] { Application->Guarded(FollowScale); });
  // Each language has a help page of its own, which its catalog names.
  // TRANSLATORS: the help file of this language beside the program: the
  // clock opens the page of the same name ending in ".html".
  Application->SetHelpFile(Tr("Zorbul.hlp"));
  const TTimerServices Timer{&HandOffs, [] { return std::make_unique<TMonotonicClock>(); },
                             [] { return std::make_unique<PosixThreadScheduler>(); }};
  Application->CreateForm(
      Form1, TClockServices{Shell, Sound, Settings, Windows, *Application, *Application, HandOffs,
                            *Application, Files, Timer, Application->Title(), Application->Handle(),
                            TrayItemService, NotificationService});
  Application->CreateForm(Form3,
                          TAboutServices{Shell, Windows, *Application, *Application,
                                         Application->Icon(), Form1->PopupMenu2},
                          ZorbulaAddresses());
  Application->CreateForm(Form2, TAlarmDialogServices{Settings, TSoundFolder(Files.SoundFolders),
                                                      Sound, *Application, Form1->PopupMenu2});
  FltkSaveDialogService SaveDialog(Identity, Application);
  MinisignVerifier Signatures;
  PosixFileService UpdateFiles;
  Application->CreateForm(
      updateform, TUpdateServices{{Http, Shell, Signatures, Storage, UpdateFiles,
                                   Application->Title(), Files, UpdateBaseAddress, OwnVersion},
                                  SaveDialog,
                                  *Application,
                                  *Form1});
  Form1->SetDialogs(TClockDialogs{Form2, Form3, updateform});
  Started = true;
  // The system's zone is followed when it changes while the clock runs; a
  // zone the user set in TZ stays as set.
  std::optional<InotifyFileWatch> ZoneWatch;
  if (!std::getenv("TZ")) {
    ZoneWatch.emplace(Platform, LinuxSystemClock::ZoneFile, [] {
      if (LinuxSystemClock::FollowZoneFile())
        Application->Guarded([] { Form1->TimeZoneChanged(); });
    });
  }
  Application->Run();
  delete Application;
  Application = nullptr;
  return 0;
}

}  // namespace

// What the clock cannot start without (descriptors, the display) ends it
// with a line that says what failed, rather than with an abort.
int main() {
  bool Started = false;
  try {
    FileDescriptors::Reserve(DescriptorsNeeded);
    return RunClock(Started);
  } catch (const std::exception& E) {
    if (Started) throw;
    std::fprintf(stderr, "zorbula: cannot start: %s\n", E.what());
    return 1;
  }
}
