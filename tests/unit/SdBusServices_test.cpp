/*
 * Runs the tray item and notification services against a real dbus-daemon started for each fixture
 * test. The services live on the test's thread and are driven by BusPlatform's poll loop, while
 * the panel and the notification server are peers with a thread and a connection of their own. The
 * test calls the item over a further connection, Own, which the same loop serves. Peers record
 * what they receive under a mutex, and tests run the loop until the record or a signal count shows
 * the expected result. The bus address must be in the environment before anything connects.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakePlatform.h"
#include "forms/TPopupMenu.h"
#include "platform/dbus/SdBusNotificationService.h"
#include "platform/dbus/SdBusTrayItemService.h"
#include "platform/dbus/TSdBusLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

// A platform whose watches and timers run in a small poll loop of the
// test's own, as the clock's event loop runs them.
class BusPlatform : public FakePlatform {
 public:
  bool WatchHandle(int Fd, std::function<void()> Callback) override {
    Watches[Fd] = std::move(Callback);
    return true;
  }
  void UnwatchHandle(int Fd) override { Watches.erase(Fd); }
  int StartTimer(unsigned Interval, std::function<void()> Callback) override {
    // Ids start at 1, so 0 is never handed out for a timer.
    int Id = ++FNext;
    Due[Id] = {Clock::now() + std::chrono::milliseconds(Interval), std::move(Callback)};
    return Id;
  }
  void StopTimer(int Id) override { Due.erase(Id); }

  // One pass: waits up to Ms for a watched handle or the test's own bus,
  // then serves what came and the timers that are due.
  void Pass(sd_bus* Own, int Ms) {
    // The list is a snapshot, so callbacks may add or remove watches while it is walked.
    std::vector<pollfd> Fds;
    for (const auto& W : Watches) Fds.push_back({W.first, POLLIN, 0});
    if (Own) Fds.push_back({sd_bus_get_fd(Own), static_cast<short>(sd_bus_get_events(Own)), 0});
    // Timers do not shorten this wait, so one may fire up to Ms late.
    poll(Fds.data(), Fds.size(), Ms);
    for (const pollfd& P : Fds) {
      // Looked up afresh, because an earlier callback in this pass may have unwatched the handle.
      // The descriptor of the test's own bus is normally not found here; it is served below.
      auto W = Watches.find(P.fd);
      if (P.revents && W != Watches.end()) {
        // Called through a copy: a callback that unwatches its own handle would otherwise destroy
        // the function while it runs.
        auto Callback = W->second;
        Callback();
      }
    }
    if (Own)
      while (sd_bus_process(Own, nullptr) > 0) {
      }
    auto Now = Clock::now();
    for (auto It = Due.begin(); It != Due.end();) {
      if (It->second.first <= Now) {
        // Copied and erased before the call, so a timer fires once, and the callback may stop its
        // own id or start a new timer without disturbing the walk.
        auto Callback = It->second.second;
        It = Due.erase(It);
        Callback();
      } else {
        ++It;
      }
    }
  }

  std::map<int, std::function<void()>> Watches;
  std::map<int, std::pair<Clock::time_point, std::function<void()>>> Due;

 private:
  int FNext = 0;
};

// Opens a new connection on every call, to the bus named in the environment at that moment. The
// caller owns it; null means that no bus could be reached.
sd_bus* OpenOwn() {
  sd_bus* B = nullptr;
  if (sd_bus_open_user(&B) < 0) return nullptr;
  return B;
}

// A program of its own on the bus (a panel's watcher, a notification
// server), served by a thread of its own, since the services under test ask
// some things and wait for the answer.
class Peer {
 public:
  virtual ~Peer() { Quit(); }
  // Ends the program: its names go with its connection.
  void Quit() {
    // Makes a second call harmless: a test may quit the peer itself, and the destructors call this
    // again.
    if (!FThread.joinable()) return;
    FStop = true;
    FThread.join();
  }
  template <class F>
  auto Locked(F Read) {
    // The result is returned by value, so a caller gets a copy made under the lock. The mutex is
    // not recursive: Read must not call Locked itself.
    std::lock_guard<std::mutex> L(Mu);
    return Read();
  }

 protected:
  void Run(std::function<void(sd_bus*)> Setup) {
    std::promise<void> Ready;
    FThread = std::thread([this, Setup, &Ready] {
      // Opened on the thread that serves it, as an sd-bus connection must not be used by two
      // threads at once.
      sd_bus* B = OpenOwn();
      Setup(B);
      Ready.set_value();
      int R = 0;
      while (!FStop && R >= 0) {
        // Handles messages until none is left. Zero leads on to the wait below, and a negative
        // result, such as a lost connection, ends the thread's loop.
        while ((R = sd_bus_process(B, nullptr)) > 0) {
        }
        // Waits at most 20,000 microseconds, so FStop is noticed within about 20 ms even on a
        // silent bus.
        if (R >= 0) R = sd_bus_wait(B, 20000);
      }
      sd_bus_flush_close_unref(B);
    });
    // Returns only after Setup has run, so the peer has requested its name by the time its
    // constructor ends. The wait also keeps Ready alive until the thread has set it.
    Ready.get_future().wait();
  }
  std::mutex Mu;

 private:
  std::thread FThread;
  std::atomic<bool> FStop{false};
};

// A tray's watcher with its host, as a panel runs one.
class Watcher : public Peer {
 public:
  explicit Watcher(bool Refuse = false, bool Host = true) : Refuses(Refuse), HostRegistered(Host) {
    Run([this](sd_bus* B) {
      // Static because sd-bus keeps using the table after this function returns. What differs
      // between instances comes through the this pointer passed along with it.
      static const sd_bus_vtable Table[] = {
          SD_BUS_VTABLE_START(0),
          SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", OnRegister, 0),
          SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", OnHost, 0, 0),
          SD_BUS_VTABLE_END,
      };
      sd_bus_add_object_vtable(B, nullptr, "/StatusNotifierWatcher",
                               "org.kde.StatusNotifierWatcher", Table, this);
      // Requested after the object is in place, so whoever sees the name appear can call the
      // object at once.
      sd_bus_request_name(B, "org.kde.StatusNotifierWatcher", 0);
    });
  }
  // The thread's callbacks use members of this class, so it must be stopped here. In the base
  // destructor FRegistered would already be gone.
  ~Watcher() override { Quit(); }
  std::vector<std::string> Registered() {
    return Locked([this] { return FRegistered; });
  }

 private:
  static int OnRegister(sd_bus_message* M, void* Self, sd_bus_error* E) {
    auto& W = *static_cast<Watcher*>(Self);
    const char* Name = nullptr;
    sd_bus_message_read(M, "s", &Name);
    // Recorded before the refusal, so a test can count attempts that were turned down as well.
    W.Locked([&] { W.FRegistered.push_back(Name ? Name : ""); });
    // Gives back a negative value, which makes sd-bus send the error as the reply.
    if (W.Refuses) return sd_bus_error_set_const(E, "org.freedesktop.DBus.Error.Failed", "no");
    return sd_bus_reply_method_return(M, "");
  }
  static int OnHost(sd_bus*, const char*, const char*, const char*, sd_bus_message* R, void* Self,
                    sd_bus_error*) {
    // Type "b" is read from the argument list as an int, hence the cast from bool.
    return sd_bus_message_append(R, "b",
                                 static_cast<int>(static_cast<Watcher*>(Self)->HostRegistered));
  }

  const bool Refuses;
  const bool HostRegistered;
  std::vector<std::string> FRegistered;
};

// A notification server: records what it is sent, answers with id 7.
class NotificationServer : public Peer {
 public:
  struct Note {
    std::string App, Icon, Summary, Body;
    uint32_t Replaces = 0;
    int Timeout = 0, W = 0, H = 0, Stride = 0, Channels = 0;
    // Starts as true, so a test expecting false notices a missing image.
    bool Alpha = true;
    std::vector<uint8_t> Pixels;
  };
  NotificationServer() {
    Run([this](sd_bus* B) {
      static const sd_bus_vtable Table[] = {
          SD_BUS_VTABLE_START(0),
          SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, 0),
          SD_BUS_METHOD("CloseNotification", "u", "", OnClose, 0),
          SD_BUS_VTABLE_END,
      };
      sd_bus_add_object_vtable(B, nullptr, "/org/freedesktop/Notifications",
                               "org.freedesktop.Notifications", Table, this);
      sd_bus_request_name(B, "org.freedesktop.Notifications", 0);
    });
  }
  // Stops the thread while FNotes and FClosed still exist, as its callbacks append to them.
  ~NotificationServer() override { Quit(); }
  std::vector<Note> Notes() {
    return Locked([this] { return FNotes; });
  }
  std::vector<uint32_t> Closed() {
    return Locked([this] { return FClosed; });
  }

 private:
  static int OnNotify(sd_bus_message* M, void* Self, sd_bus_error*) {
    auto& S = *static_cast<NotificationServer*>(Self);
    Note N;
    const char *App, *Icon, *Summary, *Body;
    sd_bus_message_read(M, "susss", &App, &N.Replaces, &Icon, &Summary, &Body);
    // The pointers lead into the message, so the texts are copied while it is alive.
    N.App = App, N.Icon = Icon, N.Summary = Summary, N.Body = Body;
    // Fields must be taken in the order of the signature, so the list of actions is stepped over
    // to get to the hints.
    sd_bus_message_skip(M, "as");
    sd_bus_message_enter_container(M, 'a', "{sv}");
    while (sd_bus_message_enter_container(M, 'e', "sv") > 0) {
      const char* Key;
      sd_bus_message_read(M, "s", &Key);
      // The picture is a struct inside a variant: width, height, row stride, alpha flag, bits per
      // sample, channels, then the bytes. Both containers have to be entered, and left again
      // afterwards.
      if (std::strcmp(Key, "image-data") == 0) {
        int A, Bits;
        const void* Data;
        size_t Size;
        sd_bus_message_enter_container(M, 'v', "(iiibiiay)");
        sd_bus_message_enter_container(M, 'r', "iiibiiay");
        sd_bus_message_read(M, "iiibii", &N.W, &N.H, &N.Stride, &A, &Bits, &N.Channels);
        sd_bus_message_read_array(M, 'y', &Data, &Size);
        N.Alpha = A;
        N.Pixels.assign(static_cast<const uint8_t*>(Data),
                        static_cast<const uint8_t*>(Data) + Size);
        sd_bus_message_exit_container(M);
        sd_bus_message_exit_container(M);
      } else {
        // An unread value would make leaving the dictionary entry fail, so other hints are skipped
        // explicitly.
        sd_bus_message_skip(M, "v");
      }
      sd_bus_message_exit_container(M);
    }
    sd_bus_message_exit_container(M);
    sd_bus_message_read(M, "i", &N.Timeout);
    S.Locked([&] { S.FNotes.push_back(N); });
    // The fixed id 7 is what the test later expects in CloseNotification and as the id to replace.
    return sd_bus_reply_method_return(M, "u", 7u);
  }
  static int OnClose(sd_bus_message* M, void* Self, sd_bus_error*) {
    auto& S = *static_cast<NotificationServer*>(Self);
    uint32_t Id = 0;
    sd_bus_message_read(M, "u", &Id);
    S.Locked([&] { S.FClosed.push_back(Id); });
    return sd_bus_reply_method_return(M, "");
  }

  std::vector<Note> FNotes;
  std::vector<uint32_t> FClosed;
};

// Counts and records the events it gets. Told gains a '+' or '-' for each change of the host, so
// "-+" means that it went away and then came back, and the order can be checked as well as the
// number.
struct Handler : ITrayItemHandler {
  void TrayItemActivated() override { ++Activated; }
  void TrayItemMenuAsked(int X, int Y) override { Asked.push_back({X, Y}); }
  void TrayItemHostChanged(bool Shown) override { Told += Shown ? '+' : '-'; }
  int Activated = 0;
  std::vector<std::pair<int, int>> Asked;
  std::string Told;
};

// A private session bus for each test: a dbus-daemon of its own.
class SessionBus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The daemon prints its address and its pid on a line each and then goes into the background,
    // so both can be read here and pclose does not wait for the daemon's end.
    FILE* P =
        popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    char Address[512] = {}, Pid[32] = {};
    if (!P || !fgets(Address, sizeof Address, P) || !fgets(Pid, sizeof Pid, P)) {
      if (P) pclose(P);
      GTEST_SKIP() << "no dbus-daemon here";
    }
    pclose(P);
    // The newline read by fgets would otherwise become part of the address.
    Address[strcspn(Address, "\n")] = 0;
    DaemonPid = atoi(Pid);
    // Must come before any connection is opened: OpenOwn, the peers and the services all find the
    // bus through this variable.
    setenv("DBUS_SESSION_BUS_ADDRESS", Address, 1);
    Own = OpenOwn();
    ASSERT_NE(Own, nullptr);
  }
  void TearDown() override {
    // The services go first. Events and Menu, which were handed to Show, are declared after them
    // and would otherwise be destroyed while the item still exists.
    Tray.reset();
    Notes.reset();
    if (Own) sd_bus_flush_close_unref(Own);
    // Also reached when SetUp skipped the test. The pid is then 0, and kill with 0 would signal
    // the test's whole process group.
    if (DaemonPid > 0) kill(DaemonPid, SIGTERM);
  }

  // Runs the loop until Done, for at most ten seconds.
  bool RunUntil(const std::function<bool()>& Done) {
    auto End = Clock::now() + std::chrono::seconds(10);
    // Done is checked before the first pass, so a condition that already holds returns at once,
    // without running the loop.
    while (!Done()) {
      if (Clock::now() > End) return false;
      Platform.Pass(Own, 20);
    }
    return true;
  }
  // Runs a few passes in which nothing is expected to happen.
  void Settle() {
    auto End = Clock::now() + std::chrono::milliseconds(300);
    // The result is of no interest: the condition is just the end of the 300 ms.
    RunUntil([&] { return Clock::now() > End; });
  }

  // Calls the item as a host does and waits for the answer.
  sd_bus_message* Call(const char* Path, const char* Interface, const char* Member,
                       const std::function<void(sd_bus_message*)>& Args = nullptr) {
    sd_bus_message* M = nullptr;
    sd_bus_message_new_method_call(Own, &M, Tray->BusName().c_str(), Path, Interface, Member);
    if (Args) Args(M);
    sd_bus_message* Reply = nullptr;
    // Asynchronous because the item under test runs on this same thread. A blocking call would
    // stop the loop that has to produce the answer.
    sd_bus_call_async(
        Own, nullptr, M,
        [](sd_bus_message* R, void* U, sd_bus_error*) {
          *static_cast<sd_bus_message**>(U) = sd_bus_message_ref(R);
          return 0;
        },
        &Reply, 0);
    sd_bus_message_unref(M);
    EXPECT_TRUE(RunUntil([&] { return Reply != nullptr; })) << Member;
    // An error reply fails the test but is still returned; null comes back only when no answer
    // arrived in time.
    if (Reply && sd_bus_message_is_method_error(Reply, nullptr))
      ADD_FAILURE() << Member << ": " << sd_bus_message_get_error(Reply)->message;
    return Reply;
  }
  sd_bus_message* Get(const char* Path, const char* Interface, const char* Property) {
    return Call(Path, "org.freedesktop.DBus.Properties", "Get",
                [&](sd_bus_message* M) { sd_bus_message_append(M, "ss", Interface, Property); });
  }
  std::string GetString(const char* Property, const char* Type = "s") {
    sd_bus_message* R = Get("/StatusNotifierItem", "org.kde.StatusNotifierItem", Property);
    const char* S = "";
    if (R) sd_bus_message_read(R, "v", Type, &S);
    // Copied before the message is released, because S points into it.
    std::string Out = S ? S : "";
    sd_bus_message_unref(R);
    return Out;
  }
  // Counts signals in Signals under their member name, whoever sends them. Without a callback for
  // the installation, adding the match waits for the daemon, so signals sent after this returns
  // are counted.
  void Listen(const char* Member) {
    std::string Rule = std::string("type='signal',member='") + Member + "'";
    sd_bus_add_match(
        Own, nullptr, Rule.c_str(),
        [](sd_bus_message* M, void* U, sd_bus_error*) {
          ++(*static_cast<std::map<std::string, int>*>(U))[sd_bus_message_get_member(M)];
          return 0;
        },
        &Signals);
  }

  BusPlatform Platform;
  sd_bus* Own = nullptr;
  int DaemonPid = 0;
  std::unique_ptr<Watcher> Panel;
  std::unique_ptr<NotificationServer> Server;
  std::unique_ptr<SdBusTrayItemService> Tray;
  std::unique_ptr<SdBusNotificationService> Notes;
  std::map<std::string, int> Signals;
  Handler Events;
  TComponent Owner{nullptr};
  TPopupMenu Menu{&Owner};
};

// Merely creating the services must not load the library or watch anything. Loaded is asked of the
// class, not of either service, so use of the bus earlier in the same process could spoil the
// result.
TEST(SdBusLibrary, NotLoadedUntilTheBusIsFirstNeeded) {
  BusPlatform Platform;
  SdBusTrayItemService Tray(Platform, *Application);
  SdBusNotificationService Notes(Platform);
  EXPECT_FALSE(TSdBusLibrary::Loaded());
  EXPECT_TRUE(Platform.Watches.empty());
}

TEST(SdBusLibrary, NoSessionBusNoItemNoNotification) {
  std::string Empty = ::testing::TempDir() + "/no-bus";
  mkdir(Empty.c_str(), 0700);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + Empty + "/bus").c_str(), 1);
  // sd-bus looks for the user's bus in this folder when no address is set. With both variables
  // pointing into an empty folder, neither leads to a running bus.
  setenv("XDG_RUNTIME_DIR", Empty.c_str(), 1);
  BusPlatform Platform;
  SdBusTrayItemService Tray(Platform, *Application);
  SdBusNotificationService Notes(Platform);
  TComponent Owner{nullptr};
  TPopupMenu Menu{&Owner};
  Handler Events;
  EXPECT_FALSE(Tray.HostRunning());
  EXPECT_FALSE(Tray.Show(Events, Menu));
  // Calls made after Show has failed must simply do nothing, and leave no watch or timer behind.
  Tray.SetIcon({{16, 16, std::vector<uint8_t>(16 * 16 * 4)}});
  Notes.Notify("Zorbula", "7:00", TBitmap(4, 4), 60);
  EXPECT_TRUE(Platform.Watches.empty());
  EXPECT_TRUE(Platform.Due.empty());
}

TEST_F(SessionBus, NoWatcherNoItem) {
  Tray = std::make_unique<SdBusTrayItemService>(Platform, *Application);
  EXPECT_FALSE(Tray->HostRunning());
  EXPECT_FALSE(Tray->Show(Events, Menu));
  // A watcher without a host to show items does not count either.
  Panel.reset();
  // The old watcher must be gone first: two connections cannot own the name at the same time, and
  // the second would not get it.
  Panel = std::make_unique<Watcher>(false, false);
  EXPECT_FALSE(Tray->HostRunning());
  Panel.reset();
  Panel = std::make_unique<Watcher>();
  EXPECT_TRUE(Tray->HostRunning());
}

class TrayItem : public SessionBus {
 protected:
  void SetUp() override {
    SessionBus::SetUp();
    // A skip in the base SetUp leaves only that function, so it has to be asked for here before
    // the bus is used.
    if (IsSkipped()) return;
    Wecker = Add("&Wecker...");
    Add("-");
    Vorne = Add("&Stets im Vordergrund");
    Vorne->SetCheckItem(true);
    // The check mark is toggled by the command itself, so a test can tell from it whether a click
    // ran the command.
    Vorne->OnClick = [this](TObject*) { Vorne->SetChecked(!Vorne->Checked()); };
    Panel.reset();
    Panel = std::make_unique<Watcher>();
    Tray = std::make_unique<SdBusTrayItemService>(Platform, *Application);
    ASSERT_TRUE(Tray->HostRunning());
    ASSERT_TRUE(Tray->Show(Events, Menu));
    // The watcher notes the registration on its own thread, so the tests begin only once it has
    // arrived there.
    ASSERT_TRUE(RunUntil([&] { return !Panel->Registered().empty(); }));
  }
  TMenuItem* Add(const std::string& Caption) {
    auto* I = new TMenuItem(&Owner);
    I->SetCaption(Caption);
    Menu.Items().Add(I);
    return I;
  }
  // The top level of GetLayout's answer: each child's id and label.
  std::vector<std::pair<int32_t, std::string>> TopLevel(uint32_t* Revision = nullptr) {
    sd_bus_message* R = Call("/MenuBar", "com.canonical.dbusmenu", "GetLayout",
                             [](sd_bus_message* M) { sd_bus_message_append(M, "iias", 0, -1, 0); });
    std::vector<std::pair<int32_t, std::string>> Out;
    if (!R) return Out;
    uint32_t Rev = 0;
    // Starts at a value that is not the root's id, so a failed read does not pass the check below.
    int32_t Root = -1;
    sd_bus_message_read(R, "u", &Rev);
    if (Revision) *Revision = Rev;
    sd_bus_message_enter_container(R, 'r', "ia{sv}av");
    sd_bus_message_read(R, "i", &Root);
    EXPECT_EQ(Root, 0);
    sd_bus_message_skip(R, "a{sv}");
    sd_bus_message_enter_container(R, 'a', "v");
    while (sd_bus_message_enter_container(R, 'v', "(ia{sv}av)") > 0) {
      int32_t Id = 0;
      std::string Label;
      sd_bus_message_enter_container(R, 'r', "ia{sv}av");
      sd_bus_message_read(R, "i", &Id);
      sd_bus_message_enter_container(R, 'a', "{sv}");
      while (sd_bus_message_enter_container(R, 'e', "sv") > 0) {
        const char* Key;
        sd_bus_message_read(R, "s", &Key);
        const char* Text = nullptr;
        // The value is read only for the label. For other keys the test stops before reading, so
        // the variant is still there to be skipped.
        if (std::strcmp(Key, "label") == 0 && sd_bus_message_read(R, "v", "s", &Text) > 0)
          Label = Text;
        else
          sd_bus_message_skip(R, "v");
        sd_bus_message_exit_container(R);
      }
      sd_bus_message_exit_container(R);
      // Submenus are passed over, since only the top level is reported.
      sd_bus_message_skip(R, "av");
      sd_bus_message_exit_container(R);
      // One exit leaves the struct and this one the variant around it, which moves the outer loop
      // on to the next child.
      sd_bus_message_exit_container(R);
      Out.emplace_back(Id, Label);
    }
    sd_bus_message_unref(R);
    return Out;
  }
  void Click(int32_t Id, const char* What = "clicked") {
    sd_bus_message_unref(
        Call("/MenuBar", "com.canonical.dbusmenu", "Event",
             [&](sd_bus_message* M) { sd_bus_message_append(M, "isvu", Id, What, "i", 0, 0u); }));
  }

  TMenuItem* Wecker = nullptr;
  TMenuItem* Vorne = nullptr;
};

TEST_F(TrayItem, RegistersUnderItsNameWithItsProperties) {
  const std::string Name = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  EXPECT_EQ(Panel->Registered(), std::vector<std::string>{Name});
  EXPECT_EQ(Tray->BusName(), Name);
  EXPECT_EQ(GetString("Category"), "ApplicationStatus");
  EXPECT_EQ(GetString("Id"), "zorbula");
  EXPECT_EQ(GetString("Title"), "Zorbula");
  EXPECT_EQ(GetString("Status"), "Active");
  EXPECT_EQ(GetString("IconName"), "");
  EXPECT_EQ(GetString("Menu", "o"), "/MenuBar");
  sd_bus_message* R = Get("/MenuBar", "com.canonical.dbusmenu", "Version");
  uint32_t Version = 0;
  if (R) sd_bus_message_read(R, "v", "u", &Version);
  sd_bus_message_unref(R);
  EXPECT_EQ(Version, 3u);
  R = Get("/StatusNotifierItem", "org.kde.StatusNotifierItem", "ItemIsMenu");
  // Starts as the wrong answer, so a read that fails also fails the test.
  int IsMenu = 1;
  if (R) sd_bus_message_read(R, "v", "b", &IsMenu);
  sd_bus_message_unref(R);
  EXPECT_EQ(IsMenu, 0);
}

// Nothing asked and nothing to write: the item waits on its socket alone,
// with no timer to wake the clock.
TEST_F(TrayItem, IdleItemKeepsNoTimer) {
  Settle();
  // One watch means that a single connection serves both the item and its menu.
  EXPECT_EQ(Platform.Watches.size(), 1u);
  EXPECT_TRUE(Platform.Due.empty());
}

TEST_F(TrayItem, IconPicturesAndToolTipReachTheHost) {
  Listen("NewIcon");
  Listen("NewToolTip");
  std::vector<TTrayIconPixmap> Pictures;
  for (int Size : {22, 48}) {
    TTrayIconPixmap P{Size, Size, {}};
    // The bytes wrap at 256 and start at 22 or 48 depending on the size, so swapped, shifted or
    // shortened pictures would show. The sizes come to 1,936 and 9,216 bytes.
    for (int I = 0; I < Size * Size * 4; ++I) P.Argb.push_back(static_cast<uint8_t>(I * 7 + Size));
    Pictures.push_back(P);
  }
  Tray->SetIcon(Pictures);
  Tray->SetToolTip("12:34", "Dienstag, 5. Januar 2027\nAL 7:00");
  // The same tool tip a second time must not cause another signal; the final count of 1 at the end
  // of the test confirms it.
  Tray->SetToolTip("12:34", "Dienstag, 5. Januar 2027\nAL 7:00");
  ASSERT_TRUE(RunUntil([&] { return Signals["NewIcon"] == 1 && Signals["NewToolTip"] == 1; }));

  sd_bus_message* R = Get("/StatusNotifierItem", "org.kde.StatusNotifierItem", "IconPixmap");
  ASSERT_NE(R, nullptr);
  std::vector<TTrayIconPixmap> Got;
  sd_bus_message_enter_container(R, 'v', "a(iiay)");
  sd_bus_message_enter_container(R, 'a', "(iiay)");
  while (sd_bus_message_enter_container(R, 'r', "iiay") > 0) {
    TTrayIconPixmap P;
    const void* Data;
    size_t Size;
    sd_bus_message_read(R, "ii", &P.Width, &P.Height);
    sd_bus_message_read_array(R, 'y', &Data, &Size);
    // Data points into the message, so the bytes are copied out before it is released.
    P.Argb.assign(static_cast<const uint8_t*>(Data), static_cast<const uint8_t*>(Data) + Size);
    sd_bus_message_exit_container(R);
    Got.push_back(P);
  }
  sd_bus_message_unref(R);
  ASSERT_EQ(Got.size(), 2u);
  for (size_t I = 0; I < 2; ++I) {
    EXPECT_EQ(Got[I].Width, Pictures[I].Width);
    EXPECT_EQ(Got[I].Height, Pictures[I].Height);
    EXPECT_EQ(Got[I].Argb, Pictures[I].Argb);
  }

  R = Get("/StatusNotifierItem", "org.kde.StatusNotifierItem", "ToolTip");
  ASSERT_NE(R, nullptr);
  const char *Icon = nullptr, *Title = nullptr, *Text = nullptr;
  sd_bus_message_enter_container(R, 'v', "(sa(iiay)ss)");
  sd_bus_message_enter_container(R, 'r', "sa(iiay)ss");
  sd_bus_message_read(R, "s", &Icon);
  sd_bus_message_skip(R, "a(iiay)");
  sd_bus_message_read(R, "ss", &Title, &Text);
  // Compared before the message is released, as all three texts lie inside it.
  EXPECT_STREQ(Icon, "");
  EXPECT_STREQ(Title, "12:34");
  EXPECT_STREQ(Text, "Dienstag, 5. Januar 2027\nAL 7:00");
  sd_bus_message_unref(R);

  // The same icon again is still news: the clock sends it once a minute.
  Tray->SetIcon(Pictures);
  EXPECT_TRUE(RunUntil([&] { return Signals["NewIcon"] == 2; }));
  EXPECT_EQ(Signals["NewToolTip"], 1);
}

TEST_F(TrayItem, ClicksReachTheHandler) {
  sd_bus_message_unref(Call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                            [](sd_bus_message* M) { sd_bus_message_append(M, "ii", 10, 20); }));
  sd_bus_message_unref(Call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "ContextMenu",
                            [](sd_bus_message* M) { sd_bus_message_append(M, "ii", 300, 4); }));
  sd_bus_message_unref(Call("/StatusNotifierItem", "org.kde.StatusNotifierItem",
                            "SecondaryActivate",
                            [](sd_bus_message* M) { sd_bus_message_append(M, "ii", 1, 1); }));
  sd_bus_message_unref(
      Call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Scroll",
           [](sd_bus_message* M) { sd_bus_message_append(M, "is", 1, "vertical"); }));
  // All four calls were answered without an error, or Call would have failed the test, but only
  // the first two get to the handler. The middle click and the wheel are accepted and ignored.
  EXPECT_EQ(Events.Activated, 1);
  EXPECT_EQ(Events.Asked, (std::vector<std::pair<int, int>>{{300, 4}}));
  EXPECT_EQ(Events.Told, "");
}

// A handler that opens a modal dialog runs the event loop inside the click:
// the bus must keep answering meanwhile.
TEST_F(TrayItem, BusServedWhileAClickRunsTheLoop) {
  struct Nested : Handler {
    std::function<void()> Loop;
    void TrayItemActivated() override {
      Handler::TrayItemActivated();
      Loop();
    }
  } Modal;
  // SetUp has shown the item with Events as its handler, so it is taken down and shown again with
  // Modal.
  Tray->Hide();
  ASSERT_TRUE(Tray->Show(Modal, Menu));
  std::string Inside;
  // GetString runs passes of the loop from within the handler. If the service did not answer
  // during a click, this would give up after ten seconds and leave Inside empty.
  Modal.Loop = [&] { Inside = GetString("Title"); };
  sd_bus_message_unref(Call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate",
                            [](sd_bus_message* M) { sd_bus_message_append(M, "ii", 0, 0); }));
  // The count goes up before Loop runs, but on the same thread, so by the time this line goes on
  // Inside has been filled.
  ASSERT_TRUE(RunUntil([&] { return Modal.Activated == 1; }));
  EXPECT_EQ(Inside, "Zorbula");
}

TEST_F(TrayItem, MenuClickRunsTheCommandAndTellsTheHost) {
  Listen("ItemsPropertiesUpdated");
  uint32_t Revision = 0;
  auto Items = TopLevel(&Revision);
  ASSERT_EQ(Items.size(), 3u);
  // The '&' that marks the access key reaches the host as '_', the form the menu protocol uses.
  // Entry 1, between these two, is the separator.
  EXPECT_EQ(Items[0].second, "_Wecker...");
  EXPECT_EQ(Items[2].second, "_Stets im Vordergrund");
  // Hosts report hovering through the same Event method, and it must not run the command.
  Click(Items[2].first, "hovered");
  Settle();
  EXPECT_FALSE(Vorne->Checked());
  EXPECT_EQ(Signals["ItemsPropertiesUpdated"], 0);
  Click(Items[2].first);
  ASSERT_TRUE(RunUntil([&] { return Signals["ItemsPropertiesUpdated"] == 1; }));
  EXPECT_TRUE(Vorne->Checked());
  sd_bus_message* R = Call(
      "/MenuBar", "com.canonical.dbusmenu", "GetProperty",
      [&](sd_bus_message* M) { sd_bus_message_append(M, "is", Items[2].first, "toggle-state"); });
  // Neither 0 nor 1, so a missing answer cannot pass for a state.
  int32_t State = -1;
  if (R) sd_bus_message_read(R, "v", "i", &State);
  sd_bus_message_unref(R);
  EXPECT_EQ(State, 1);
}

TEST_F(TrayItem, MenuChangedSendsTheNewLayout) {
  Listen("LayoutUpdated");
  uint32_t Before = 0;
  TopLevel(&Before);
  Tray->MenuChanged();  // nothing changed: nothing sent
  Wecker->SetVisible(false);
  Tray->MenuChanged();
  ASSERT_TRUE(RunUntil([&] { return Signals["LayoutUpdated"] == 1; }));
  uint32_t After = 0;
  auto Items = TopLevel(&After);
  EXPECT_GT(After, Before);
  ASSERT_FALSE(Items.empty());
  // The hidden entry was the first one, so the last must still be the same.
  EXPECT_EQ(Items.back().second, "_Stets im Vordergrund");
  // Checked again after another round trip: a signal from the first, needless MenuChanged would
  // have been counted by now.
  EXPECT_EQ(Signals["LayoutUpdated"], 1);
}

TEST_F(TrayItem, RegistersAgainWhenThePanelRestarts) {
  Panel->Quit();
  ASSERT_TRUE(RunUntil([&] { return Events.Told == "-"; }));
  EXPECT_FALSE(Tray->HostRunning());
  Panel.reset();
  Panel = std::make_unique<Watcher>();
  ASSERT_TRUE(RunUntil([&] { return Events.Told == "-+"; }));
  // The new watcher starts with an empty list, so the single entry is a fresh registration.
  EXPECT_EQ(Panel->Registered().size(), 1u);
  EXPECT_TRUE(Tray->HostRunning());
  // A panel that refuses the item is not asked again until it restarts.
  Panel.reset();
  Panel = std::make_unique<Watcher>(true);
  ASSERT_TRUE(RunUntil([&] { return Events.Told == "-+-"; }));
  Settle();
  // OnRegister records refused attempts too, so 1 means that the item asked once and then left it
  // at that.
  EXPECT_EQ(Panel->Registered().size(), 1u);
}

TEST_F(TrayItem, SessionBusEndingTakesTheHostAlong) {
  // Killed hard, the daemon tells nobody of the watcher's end: only the
  // closed connection says that the host is gone.
  kill(DaemonPid, SIGKILL);
  // The closed socket must no longer be watched, as poll would report it as ready on every pass.
  ASSERT_TRUE(RunUntil([&] { return Platform.Watches.empty(); }));
  Settle();
  // One '-' in all: the loss is told once and not repeated while the loop goes on.
  EXPECT_EQ(Events.Told, "-");
  EXPECT_FALSE(Tray->HostRunning());
  // Updates without a connection have to return quietly.
  Tray->SetIcon({});
  Tray->MenuChanged();
}

TEST_F(TrayItem, HiddenItemLeavesTheBus) {
  Tray->Hide();
  sd_bus_message* M = nullptr;
  sd_bus_message_new_method_call(Own, &M, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", "NameHasOwner");
  sd_bus_message_append(M, "s", Tray->BusName().c_str());
  sd_bus_message* R = nullptr;
  // A blocking call works here because the daemon answers it, not the item on this thread.
  ASSERT_GE(sd_bus_call(Own, M, 0, nullptr, &R), 0);
  // Starts as owned, so a failed read is not taken for success.
  int Owned = 1;
  sd_bus_message_read(R, "b", &Owned);
  sd_bus_message_unref(M);
  sd_bus_message_unref(R);
  EXPECT_EQ(Owned, 0);
  Panel->Quit();
  Settle();
  // Once hidden, the item no longer passes on that the panel has gone.
  EXPECT_EQ(Events.Told, "");
}

TEST_F(SessionBus, NotificationWithIconClosedAfterItsTime) {
  Notes = std::make_unique<SdBusNotificationService>(Platform);
  TBitmap Icon(2, 1);
  // Red is the lowest byte of the colour, so 0x00332211 must arrive as the bytes 11, 22, 33.
  Icon.SetPixel(0, 0, static_cast<TColor>(0x00332211));  // $00BBGGRR
  Icon.SetPixel(1, 0, static_cast<TColor>(0x00665544));
  // No server yet: nothing, and the next one is not taken for a replacement.
  Notes->Notify("Zorbula", "Wecker 7:00", Icon, 1);
  Settle();
  Server = std::make_unique<NotificationServer>();
  Notes->Notify("Zorbula", "Wecker 7:00", Icon, 1);
  // The time given was 1 second; the loop keeps running until the service itself has asked the
  // server to close the notification.
  ASSERT_TRUE(RunUntil([&] { return Server->Closed().size() == 1; }));
  auto Got = Server->Notes();
  // The call made before the server existed must not be delivered late.
  ASSERT_EQ(Got.size(), 1u);
  const auto& N = Got[0];
  EXPECT_EQ(N.App, "Zorbula");
  EXPECT_EQ(N.Replaces, 0u);
  EXPECT_EQ(N.Icon, "");
  EXPECT_EQ(N.Summary, "Zorbula");
  EXPECT_EQ(N.Body, "Wecker 7:00");
  // The service takes seconds, while the bus protocol wants milliseconds.
  EXPECT_EQ(N.Timeout, 1000);
  EXPECT_EQ(N.W, 2);
  EXPECT_EQ(N.H, 1);
  // Two pixels of three bytes, with no padding at the end of the row.
  EXPECT_EQ(N.Stride, 6);
  EXPECT_EQ(N.Channels, 3);
  EXPECT_FALSE(N.Alpha);
  EXPECT_EQ(N.Pixels, (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
  EXPECT_EQ(Server->Closed()[0], 7u);
  // The next one replaces it.
  Notes->Notify("Zorbula", "Wecker 7:05", Icon, 60);
  ASSERT_TRUE(RunUntil([&] { return Server->Notes().size() == 2; }));
  // Id 7 is passed on even though that notification has already been closed.
  EXPECT_EQ(Server->Notes()[1].Replaces, 7u);
  EXPECT_EQ(Server->Notes()[1].Timeout, 60000);
}

}  // namespace
