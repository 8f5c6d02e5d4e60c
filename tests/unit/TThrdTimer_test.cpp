// The worker-thread timer with real threads. Nothing here asserts how long
// anything takes: waits are either long enough that a wrong rule shows as a
// tick that never comes or a tick that comes when none may, or they are bounds
// that only keep a broken timer from hanging the test.
#include "components/TThrdTimer.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "forms/Exception.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixThreadScheduler.h"
#include "platform/os/TMonotonicClock.h"
#include "tests/unit/TickPlatform.h"

using namespace std::chrono_literals;

namespace {

// Relayed: the UI thread's loop watches the clock's relay alarm, as the real
// one does, and keeps the waits between ticks; else the worker keeps them all.
class ThrdTimerBase {
 protected:
  explicit ThrdTimerBase(bool Relayed) : Platform(Relayed) {
    Platform.TickCount = [this] { return Ticks; };
  }
  std::unique_ptr<TThrdTimer> MakeTimer() {
    auto T = std::make_unique<TThrdTimer>(nullptr, &Application->HandOffs(),
                                          std::make_unique<TMonotonicClock>(),
                                          std::make_unique<PosixThreadScheduler>());
    T->OnTimer = [this](TObject* Sender) {
      ++Ticks;
      LastSender = Sender;
      OnUIThread = OnUIThread && Application->HandOffs().IsUIThread();
      if (Step) Step();
    };
    return T;
  }
  // Waits until the worker has begun a wait, so that a change made now meets
  // a wait in progress.
  void UntilWaiting() {
    ASSERT_TRUE(Eventually([this] { return Timer->Worker().Waiting(); }));
  }

  TickPlatform Platform;
  int Ticks = 0;
  TObject* LastSender = nullptr;
  bool OnUIThread = true;
  // Runs inside each tick, while the worker is blocked in the hand-off.
  std::function<void()> Step;
  std::unique_ptr<TThrdTimer> Timer = MakeTimer();
};

class ThrdTimerTest : public ::testing::TestWithParam<bool>, public ThrdTimerBase {
 protected:
  ThrdTimerTest() : ThrdTimerBase(GetParam()) {}
};

TEST_P(ThrdTimerTest, ANewTimerTicksOnTheUIThreadWithItselfAsSender) {
  EXPECT_TRUE(Timer->Enabled());
  EXPECT_EQ(Timer->Interval(), 250);
  EXPECT_EQ(Timer->Priority(), tpNormal);
  for (int I = 1; I <= 3; ++I) {
    ASSERT_TRUE(Platform.RunHandOff());
    EXPECT_EQ(Ticks, I);
  }
  EXPECT_EQ(LastSender, Timer.get());
  EXPECT_TRUE(OnUIThread);
}

TEST_P(ThrdTimerTest, TicksWithinTheIdleSecondAreDropped) {
  // Just after a second has begun, so that it has most of its length left
  // for the ticks that are to be dropped.
  const std::int64_t Start = SystemSecond();
  ASSERT_TRUE(Eventually([Start] { return SystemSecond() != Start; }));
  std::int64_t Idle = -1, TickedIn = -1;
  Step = [&] {
    TickedIn = SystemSecond();
    if (Idle < 0) Timer->SetIdleSecond(Idle = TickedIn);
  };
  ASSERT_TRUE(Platform.RunHandOff());
  // The worker went on waiting without handing over, and the first tick that
  // comes again comes in a later second.
  ASSERT_TRUE(Eventually([this] { return Timer->Worker().Waiting(); }));
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_GT(TickedIn, Idle);
  EXPECT_EQ(Ticks, 2);
  // -1 lets every tick through again.
  Timer->SetIdleSecond(-1);
  Step = nullptr;
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 3);
}

TEST_P(ThrdTimerTest, ALongerIntervalLeavesTheWaitInProgressAndTakesEffectAfterIt) {
  // The change comes in the second tick, which a relaying loop runs itself.
  ASSERT_TRUE(Platform.RunHandOff());
  Step = [this] { Timer->SetInterval(1000); };
  ASSERT_TRUE(Platform.RunHandOff());
  Step = nullptr;
  UntilWaiting();
  // Pausing and resuming for the change must not restart the 1 s wait with
  // the new length: the tick still comes.
  Timer->SetInterval(60000);
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_TRUE(Platform.QuietFor(600ms)) << "the wait after the change is not 60 s";
}

TEST_P(ThrdTimerTest, AShorterIntervalDoesNotCutTheWaitInProgressShort) {
  Step = [this] { Timer->SetInterval(60000); };
  ASSERT_TRUE(Platform.RunHandOff());
  Step = nullptr;
  UntilWaiting();
  Timer->SetInterval(1);
  EXPECT_TRUE(Platform.QuietFor(600ms)) << "the 60 s wait in progress was cut short";
}

TEST_P(ThrdTimerTest, ReEnabledAfterItsWaitRanOutTheTimerTicksAtOnce) {
  Step = [this] { Timer->SetInterval(500); };
  ASSERT_TRUE(Platform.RunHandOff());
  Step = nullptr;
  UntilWaiting();
  Timer->SetEnabled(false);
  // Longer than the wait in progress, which therefore runs out while paused.
  std::this_thread::sleep_for(700ms);
  EXPECT_TRUE(Platform.QuietFor(0ms)) << "a disabled timer handed a tick over";
  Timer->SetInterval(60000);
  Timer->SetEnabled(true);
  // The 500 ms wait is over, so its tick follows; a wait begun afresh on
  // resuming would last 60 s.
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_TRUE(Platform.QuietFor(600ms));
}

TEST_P(ThrdTimerTest, IntervalZeroPausesAndANonZeroIntervalRestarts) {
  ASSERT_TRUE(Platform.RunHandOff());
  Step = [this] { Timer->SetInterval(0); };
  ASSERT_TRUE(Platform.RunHandOff());
  Step = nullptr;
  EXPECT_TRUE(Platform.QuietFor(300ms));
  EXPECT_TRUE(Timer->Worker().Paused());
  Timer->SetInterval(1);
  for (int I = 0; I < 3; ++I) ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 5);
}

TEST_P(ThrdTimerTest, ASlowHandlerDelaysTheTicksInsteadOfQueuingThem) {
  Timer->SetInterval(1);
  Step = [] { std::this_thread::sleep_for(20ms); };
  for (int I = 1; I <= 5; ++I) {
    ASSERT_TRUE(Platform.RunHandOff());
    // One run of the hand-offs meets exactly one tick, however slow the last.
    EXPECT_EQ(Ticks, I);
  }
}

TEST_P(ThrdTimerTest, AnErrorInOnTimerEndsTheWorkerForGoodAndSilently) {
  Timer->SetInterval(1);
  // The second tick: a relaying loop runs that one in the worker's place.
  Step = [this] {
    if (Ticks == 2) throw Exception("tick failed");
  };
  ASSERT_TRUE(Platform.RunHandOff());
  ASSERT_TRUE(Platform.RunHandOff());
  ASSERT_TRUE(Eventually([this] { return Timer->Worker().Finished(); }));
  ASSERT_TRUE(Timer->Worker().FatalException());
  try {
    std::rethrow_exception(Timer->Worker().FatalException());
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "tick failed");
  }
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
  // The setters still run, to no effect.
  Timer->SetEnabled(false);
  Timer->SetEnabled(true);
  Timer->SetInterval(2);
  EXPECT_TRUE(Platform.QuietFor(300ms));
  EXPECT_EQ(Ticks, 2);
}

TEST_P(ThrdTimerTest, DestructionDropsATickAlreadyHandedOver) {
  Timer->SetInterval(1);
  ASSERT_TRUE(Platform.WaitForHandOff());
  Timer.reset();
  Application->HandOffs().ProcessHandOffs();
  EXPECT_EQ(Ticks, 0);
}

// The point of relaying: once the loop keeps the waits, ticks come without
// the worker waking; a pause hands the wait back, and the worker ticks again.
class RelayedThrdTimerTest : public ::testing::Test, public ThrdTimerBase {
 protected:
  RelayedThrdTimerTest() : ThrdTimerBase(true) {}
};

TEST_F(RelayedThrdTimerTest, ARelayingLoopTicksWithoutWakingTheWorker) {
  Timer->SetInterval(1);
  ASSERT_TRUE(Platform.RunHandOff());
  const pid_t Tid = Timer->Worker().ThreadId();
  const std::string Task = "/proc/self/task/" + std::to_string(Tid);
  // Asleep, and so it stays while the loop ticks.
  ASSERT_TRUE(Eventually([&] {
    std::ifstream Stat(Task + "/stat");
    std::string Line;
    std::getline(Stat, Line);
    return Line.find(") S ") != std::string::npos;
  }));
  auto Switches = [&] {
    std::ifstream Status(Task + "/status");
    for (std::string Line; std::getline(Status, Line);)
      if (Line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(Line.substr(24));
    return -1L;
  };
  const long Before = Switches();
  for (int I = 0; I < 5; ++I) ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Switches(), Before) << "the worker woke for a relayed tick";
  EXPECT_EQ(Ticks, 6);
  // Paused while the loop waited, the worker takes over.
  Timer->SetEnabled(false);
  EXPECT_TRUE(Platform.QuietFor(100ms));
  Timer->SetEnabled(true);
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_GT(Switches(), Before);
  EXPECT_EQ(Ticks, 7);
}

TEST_P(ThrdTimerTest, ALoopRunInsideATickRunsNoTickOfItsOwn) {
  Timer->SetInterval(1);
  ASSERT_TRUE(Platform.RunHandOff());
  // As a modal window would, from the second tick: the first was handed
  // over by the worker, the second a relaying loop runs itself.
  bool Nested = false;
  int Runs = 0;
  Step = [&] {
    if (Ticks != 2) return;
    const int Before = Platform.HandleRuns;
    Nested = Platform.RunHandOff(50ms);
    Runs = Platform.HandleRuns - Before;
  };
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_FALSE(Nested) << "a tick ran inside a tick";
  // The alarm that began the tick, met once and cleared, not again and again.
  EXPECT_LE(Runs, 1);
  EXPECT_EQ(Ticks, 2);
  Step = nullptr;
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 3);
}

TEST_P(ThrdTimerTest, TimersComeAndGoAtAnyPointOfTheirWorkersLoop) {
  for (int I = 0; I < 40; ++I) {
    auto T = MakeTimer();
    T->SetInterval(static_cast<Word>(1 + I % 3));
    if (I % 2) Platform.RunHandOff();
    if (I % 5 == 0) T->SetEnabled(false);
  }
  const int Before = Ticks;
  Application->HandOffs().ProcessHandOffs();
  EXPECT_EQ(Ticks, Before) << "a tick reached a destroyed timer";
}

// A monotonic clock that the test moves, and a sleep that tells the test how
// long it was asked for and returns only when the test lets it, with or
// without time having passed: as a sleep cut short by a library that fakes
// the clocks, or one that ran its full length. The wall clock moves with it.
// The alarms, the worker's and (with Relay) the relay's, are kept for the
// test to read; waiting for the worker's ends when the test moves the clock,
// and the relay's handle becomes readable when the clock reaches it.
class FakeTimerClock : public ITimerClock {
 public:
  explicit FakeTimerClock(bool Relay = false)
      : FRelay(Relay ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1) {}
  ~FakeTimerClock() override {
    if (FRelay >= 0) close(FRelay);
  }
  TDuration Now() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    return FNow;
  }
  TDuration Wall() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    return FWallStands ? FWallLead : FNow + FWallLead;
  }
  void Sleep(TDuration Duration) override {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FInterrupted) {
      FAsked.push_back(Duration);
      FAsleep = !FWoken;
      FChanged.notify_all();
      FChanged.wait(Lock, [this] { return FWoken || FInterrupted; });
      FAsleep = false;
    }
    FWoken = FInterrupted = false;
  }
  void Interrupt() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    FInterrupted = true;
    FAsleep = false;
    FChanged.notify_all();
  }
  void WakeAt(TDuration At) override {
    std::lock_guard<std::mutex> Lock(FMutex);
    FAlarms.push_back(At - FNow);
    FChanged.notify_all();
  }
  void WaitForAlarm() override {
    std::unique_lock<std::mutex> Lock(FMutex);
    FChanged.wait(Lock, [this] { return FWoken || FInterrupted; });
    FWoken = FInterrupted = false;
  }
  int RelayHandle() override { return FRelay; }
  void RelayAt(TDuration At) override {
    std::lock_guard<std::mutex> Lock(FMutex);
    FAlarms.push_back(At - FNow);
    FChanged.notify_all();
    ClearRelay();
    FRelayArmed = true;
    FRelayAt = At;
    RingRelay();
  }
  void EndRelay() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    ClearRelay();
  }

  // Sets the wall clock's time now; it moves on with the clock.
  void SetWall(TDuration Wall) {
    std::lock_guard<std::mutex> Lock(FMutex);
    FWallStands = false;
    FWallLead = Wall - FNow;
  }
  // Stops the wall clock at Wall, as a faked one can stand.
  void StopWall(TDuration Wall) {
    std::lock_guard<std::mutex> Lock(FMutex);
    FWallStands = true;
    FWallLead = Wall;
  }
  // How far ahead of the clock the next alarm was set; an hour when none is.
  TDuration NextAlarm() {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FChanged.wait_for(Lock, 10s, [this] { return FAlarms.size() > FAlarmsSeen; })) return 1h;
    return FAlarms[FAlarmsSeen++];
  }
  // The number of sleeps the worker has begun.
  size_t Sleeps() {
    std::lock_guard<std::mutex> Lock(FMutex);
    return FAsked.size();
  }

  // The length of the sleep the worker is in, once it is in one; zero when
  // none comes. Unlike NextSleep, it does not count a sleep that a wake-up
  // of the clock before it ended at once, which the worker resumes.
  TDuration SleepInProgress() {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FChanged.wait_for(Lock, 10s, [this] { return FAsleep; })) return {};
    return FAsked.back();
  }

  // The length of the worker's next sleep; zero when none comes.
  TDuration NextSleep() {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FChanged.wait_for(Lock, 10s, [this] { return FAsked.size() > FSeen; })) return {};
    return FAsked[FSeen++];
  }
  // Moves the clock on by Step and ends the sleep in progress.
  void Wake(TDuration Step) {
    std::lock_guard<std::mutex> Lock(FMutex);
    FNow += Step;
    FWoken = true;
    FAsleep = false;
    FChanged.notify_all();
    RingRelay();
  }
  // Moves the clock on by Step and wakes nobody, as the run of a tick does.
  void Advance(TDuration Step) {
    std::lock_guard<std::mutex> Lock(FMutex);
    FNow += Step;
  }

 private:
  // With FMutex held.
  void RingRelay() {
    if (!FRelayArmed || FNow < FRelayAt) return;
    FRelayArmed = false;
    const std::uint64_t One = 1;
    EXPECT_EQ(write(FRelay, &One, sizeof One), static_cast<ssize_t>(sizeof One));
  }
  void ClearRelay() {
    FRelayArmed = false;
    std::uint64_t Count;
    while (read(FRelay, &Count, sizeof Count) > 0) {
    }
  }

  std::mutex FMutex;
  std::condition_variable FChanged;
  TDuration FNow = 1h;
  // How far the wall clock leads the clock, or where it stands.
  TDuration FWallLead{};
  bool FWallStands = false;
  std::vector<TDuration> FAsked;
  size_t FSeen = 0;
  std::vector<TDuration> FAlarms;
  size_t FAlarmsSeen = 0;
  bool FWoken = false;
  bool FInterrupted = false;
  // The worker sleeps, and no wake-up has ended that sleep yet.
  bool FAsleep = false;
  const int FRelay;
  bool FRelayArmed = false;
  TDuration FRelayAt{};
};

// The second of a wall-clock time, as a timer's idle second.
std::int64_t SecondOf(ITimerClock::TDuration Wall) {
  return std::chrono::floor<std::chrono::seconds>(Wall).count();
}

// A wall-clock second well after the epoch.
constexpr ITimerClock::TDuration Epoch1M = 1000000s;

TEST(ThrdTimerWait, OnlyTheClockEndsAWaitAndASleepEndedEarlyIsResumedForTheRest) {
  TickPlatform Platform;
  auto* Clock = new FakeTimerClock;
  TThrdTimer Timer(nullptr, &Application->HandOffs(), std::unique_ptr<ITimerClock>(Clock));
  int Ticks = 0;
  Timer.OnTimer = [&Ticks](TObject*) { ++Ticks; };

  EXPECT_EQ(Clock->NextSleep(), 250ms);
  // Back with no time gone, again and again: each time the worker sleeps
  // for the whole interval once more, never for nothing.
  for (int I = 0; I < 3; ++I) {
    Clock->Wake(0ms);
    EXPECT_EQ(Clock->NextSleep(), 250ms);
  }
  Clock->Wake(100ms);
  EXPECT_EQ(Clock->NextSleep(), 150ms);
  // A clock set back by an hour: one interval from now, not an hour more.
  Clock->Wake(-1h);
  EXPECT_EQ(Clock->NextSleep(), 250ms);
  Clock->Wake(249ms);
  EXPECT_EQ(Clock->NextSleep(), 1ms);
  EXPECT_TRUE(Platform.QuietFor(0ms)) << "ticked before its wait was over";
  Clock->Wake(1ms);
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 1);
  // The next wait begins as the tick ends: the UI thread sets the worker's
  // alarm for its end, and the worker sleeps no more before it. A clock that
  // jumps past it ends it at once.
  const size_t Sleeps = Clock->Sleeps();
  EXPECT_EQ(Clock->NextAlarm(), 250ms);
  Clock->Wake(5s);
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 2);
  EXPECT_EQ(Clock->Sleeps(), Sleeps);
  // Woken before the alarm, the worker sleeps the rest of the wait begun at
  // the tick's end, not a whole interval from its waking.
  EXPECT_EQ(Clock->NextAlarm(), 250ms);
  Clock->Wake(100ms);
  EXPECT_EQ(Clock->NextSleep(), 150ms);
  EXPECT_TRUE(Platform.QuietFor(0ms));
}

TEST(ThrdTimerWait, TheWorkerSleepsThroughDroppedTicksAndWakesForAChangeOfTheRules) {
  TickPlatform Platform;
  auto* Clock = new FakeTimerClock;
  // Early in a second of the wall clock, which the tick declares idle.
  Clock->SetWall(Epoch1M + 205ms);
  TThrdTimer Timer(nullptr, &Application->HandOffs(), std::unique_ptr<ITimerClock>(Clock));
  Timer.OnTimer = [&](TObject*) { Timer.SetIdleSecond(SecondOf(Clock->Wall())); };
  EXPECT_EQ(Clock->NextSleep(), 250ms);
  Clock->Wake(250ms);
  ASSERT_TRUE(Platform.RunHandOff());

  // The ticks left in that second would be dropped; the worker's alarm is
  // set for the first one after them, just after the next second begins.
  EXPECT_EQ(Clock->NextAlarm(), 545ms + TTimerThread::SecondMargin);
  // A longer interval leaves the wait in progress as begun and lengthens
  // the ones after it; a pause leaves just the wait in progress.
  Timer.SetInterval(2000);
  // The change pauses and resumes the worker, which may wake between the
  // two and then sleeps only to the end of the wait in progress.
  auto Longer = Clock->NextSleep();
  while (Longer == 250ms) Longer = Clock->NextSleep();
  Timer.SetEnabled(false);
  const auto Paused = Clock->NextSleep();
  EXPECT_EQ(Longer, 2250ms);
  EXPECT_EQ(Paused, 250ms);
  EXPECT_TRUE(Platform.QuietFor(0ms));
}

// The worker keeps the waits, or (Relayed) the UI thread's loop does.
class ThrdTimerPhaseTest : public ::testing::TestWithParam<bool> {};

TEST_P(ThrdTimerPhaseTest, TheTickOfEachNewSecondComesJustAfterTheSecondBegins) {
  for (const int Interval : {250, 100, 300, 1000}) {
    SCOPED_TRACE(Interval);
    TickPlatform Platform(GetParam());
    auto* Clock = new FakeTimerClock(GetParam());
    Clock->SetWall(Epoch1M + 205ms);
    TThrdTimer Timer(nullptr, &Application->HandOffs(), std::unique_ptr<ITimerClock>(Clock));
    std::vector<ITimerClock::TDuration> Ticks;
    // Each tick takes 3 ms, which would move the ticks on were they not put
    // back in step with every second.
    Timer.OnTimer = [&](TObject*) {
      Ticks.push_back(Clock->Wall());
      Timer.SetIdleSecond(SecondOf(Clock->Wall()));
      Timer.SetInterval(static_cast<Word>(Interval));
      Clock->Advance(3ms);
    };
    EXPECT_EQ(Clock->NextSleep(), 250ms);
    Clock->Wake(250ms);
    ASSERT_TRUE(Platform.RunHandOff());
    for (int Second = 1; Second <= 3; ++Second) {
      // One alarm per second: the ticks in between are dropped unseen.
      const ITimerClock::TDuration Alarm = Clock->NextAlarm();
      if (Interval >= 1000) {
        EXPECT_LE(Alarm, std::chrono::milliseconds(Interval));
      }
      Clock->Wake(Alarm);
      ASSERT_TRUE(Platform.RunHandOff());
      ASSERT_EQ(Ticks.size(), static_cast<size_t>(Second + 1));
      const ITimerClock::TDuration Late = Ticks.back() - (Epoch1M + std::chrono::seconds(Second));
      EXPECT_GT(Late, 0ms) << "second " << Second;
      EXPECT_LE(Late, TTimerThread::SecondMargin) << "second " << Second;
    }
  }
}

TEST_P(ThrdTimerPhaseTest, NoWaitOutlastsTheIntervalAndOnlyAWallClockTimerIsKeptInStep) {
  // Every tick handed over: with an idle second long past, the timer's
  // ticks show the wall clock; without one, it is a plain timer.
  struct Case {
    const char* Name;
    std::int64_t Idle;
    std::vector<ITimerClock::TDuration> Alarms;
  };
  const Case Cases[] = {// From the end of the tick at .455, 3 ms later: ticks at .708 and
                        // .961, then one just after the second begins, and one 250 ms after
                        // the end of that.
                        {"wall clock", 1, {250ms, 250ms, 36ms + TTimerThread::SecondMargin, 250ms}},
                        {"plain", -1, {250ms, 250ms, 250ms, 250ms}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TickPlatform Platform(GetParam());
    auto* Clock = new FakeTimerClock(GetParam());
    Clock->SetWall(Epoch1M + 205ms);
    TThrdTimer Timer(nullptr, &Application->HandOffs(), std::unique_ptr<ITimerClock>(Clock));
    Timer.OnTimer = [&](TObject*) {
      Timer.SetIdleSecond(C.Idle);
      Clock->Advance(3ms);
    };
    EXPECT_EQ(Clock->NextSleep(), 250ms);
    Clock->Wake(250ms);
    ASSERT_TRUE(Platform.RunHandOff());
    for (const ITimerClock::TDuration Expected : C.Alarms) {
      const ITimerClock::TDuration Alarm = Clock->NextAlarm();
      EXPECT_EQ(Alarm, Expected);
      Clock->Wake(Alarm);
      ASSERT_TRUE(Platform.RunHandOff());
    }
  }
}

TEST_P(ThrdTimerPhaseTest, AWallClockThatStandsStillIsNotChasedWithShortWaits) {
  const bool Relayed = GetParam();
  TickPlatform Platform(Relayed);
  auto* Clock = new FakeTimerClock(Relayed);
  Clock->SetWall(Epoch1M + 205ms);
  TThrdTimer Timer(nullptr, &Application->HandOffs(), std::unique_ptr<ITimerClock>(Clock));
  int Ticks = 0;
  Timer.OnTimer = [&](TObject*) {
    ++Ticks;
    Timer.SetIdleSecond(SecondOf(Clock->Wall()));
  };
  // What the timer sleeps for next: the worker's own sleep, or the relay's
  // alarm that the UI thread's loop keeps.
  auto NextWait = [&] { return Relayed ? Clock->NextAlarm() : Clock->SleepInProgress(); };
  EXPECT_EQ(Clock->NextSleep(), 250ms);
  Clock->Wake(250ms);
  ASSERT_TRUE(Platform.RunHandOff());
  const ITimerClock::TDuration Merged = Clock->NextAlarm();
  EXPECT_EQ(Merged, 545ms + TTimerThread::SecondMargin);
  // The wall clock stops 10 ms short of the next second: the wait is cut
  // for that second's start once more, and then no more.
  Clock->StopWall(Epoch1M + 990ms);
  Clock->Wake(Merged);
  // The loop meets the relay's alarm and sets it again; the worker wakes by
  // itself.
  auto Pump = [&] {
    if (Relayed) {
      EXPECT_TRUE(Platform.RunHandOff(0ms));
    }
  };
  Pump();
  EXPECT_EQ(NextWait(), 10ms + TTimerThread::SecondMargin);
  Clock->Wake(10ms + TTimerThread::SecondMargin);
  for (int I = 0; I < 3; ++I) {
    Pump();
    EXPECT_EQ(NextWait(), 250ms) << "wait " << I;
    // Once the wall clock moves on, the tick that shows its new second is
    // handed over.
    if (I == 2) Clock->SetWall(Epoch1M + 1150ms);
    Clock->Wake(250ms);
  }
  ASSERT_TRUE(Platform.RunHandOff());
  EXPECT_EQ(Ticks, 2);
  // The waits keep in step again.
  EXPECT_EQ(Clock->NextAlarm(), 600ms + TTimerThread::SecondMargin);
}

TEST(MonotonicClock, AnInterruptEndsTheSleepInProgressOrElseTheNext) {
  // Either sleep would last an hour if its interrupt were lost.
  TMonotonicClock Clock;
  Clock.Interrupt();
  Clock.Sleep(1h);
  std::thread Interrupter([&Clock] {
    std::this_thread::sleep_for(20ms);
    Clock.Interrupt();
  });
  Clock.Sleep(1h);
  Interrupter.join();
  // Both interrupts are used up: a later sleep runs its length, where one
  // kept would end every sleep at once and the worker would spin.
  const ITimerClock::TDuration Before = Clock.Now();
  Clock.Sleep(10ms);
  EXPECT_GE(Clock.Now() - Before, 10ms);
}

TEST(MonotonicClock, TheAlarmEndsTheWaitWhenItPassesAndIsUsedUp) {
  TMonotonicClock Clock;
  // Set from another thread while the wait is on: it ends the wait then,
  // not earlier, and replaces the hour-long alarm set before it.
  Clock.WakeAt(Clock.Now() + 1h);
  const ITimerClock::TDuration Start = Clock.Now();
  std::thread Setter([&Clock, Start] { Clock.WakeAt(Start + 30ms); });
  Clock.WaitForAlarm();
  Setter.join();
  EXPECT_GE(Clock.Now() - Start, 30ms);
  // An alarm already past ends the next wait, a sleep as well, at once.
  Clock.WakeAt(Clock.Now() - 1s);
  Clock.Sleep(1h);
  // Both are used up: a later sleep runs its length.
  const ITimerClock::TDuration Before = Clock.Now();
  Clock.Sleep(10ms);
  EXPECT_GE(Clock.Now() - Before, 10ms);
}

INSTANTIATE_TEST_SUITE_P(Loop, ThrdTimerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Relayed" : "Worker";
                         });
INSTANTIATE_TEST_SUITE_P(Loop, ThrdTimerPhaseTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "Relayed" : "Worker";
                         });

class ThrdTimerPriorityTest : public ::testing::TestWithParam<TThreadPriority>,
                              public ThrdTimerBase {
 protected:
  ThrdTimerPriorityTest() : ThrdTimerBase(true) {}
};

// Lowering is always allowed; raising needs a privilege tests cannot count on.
TEST_P(ThrdTimerPriorityTest, ALowerPriorityReachesTheRunningWorker) {
  const TThreadPriority Priority = GetParam();
  const int BaseNice = getpriority(PRIO_PROCESS, 0);
  Timer->SetPriority(Priority);
  EXPECT_EQ(Timer->Priority(), Priority);
  Timer->SetInterval(1);
  // The worker applies a new priority as it begins its next wait.
  ASSERT_TRUE(Platform.RunHandOff());
  ASSERT_TRUE(Platform.RunHandOff());
  const pid_t Tid = Timer->Worker().ThreadId();
  if (Priority == tpIdle) {
    EXPECT_EQ(sched_getscheduler(Tid), SCHED_IDLE);
  } else {
    const int Offset = Priority == tpLowest ? 10 : 5;
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(Tid)), std::min(BaseNice + Offset, 19));
  }
}

INSTANTIATE_TEST_SUITE_P(Lowering, ThrdTimerPriorityTest,
                         ::testing::Values(tpIdle, tpLowest, tpLower));

}  // namespace
