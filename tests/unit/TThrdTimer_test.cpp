// The worker-thread timer with real threads. Nothing here asserts how long
// anything takes: waits are either long enough that a wrong rule shows as a
// tick that never comes or a tick that comes when none may, or they are bounds
// that only keep a broken timer from hanging the test.
#include "components/TThrdTimer.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "components/TMonotonicClock.h"
#include "forms/Exception.h"
#include "forms/TLocalTime.h"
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
    auto T = std::make_unique<TThrdTimer>(nullptr);
    T->OnTimer = [this](TObject* Sender) {
      ++Ticks;
      LastSender = Sender;
      OnUIThread = OnUIThread && Application->IsUIThread();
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
  Application->ProcessHandOffs();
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
  Application->ProcessHandOffs();
  EXPECT_EQ(Ticks, Before) << "a tick reached a destroyed timer";
}

// A monotonic clock that the test moves, and a sleep that tells the test how
// long it was asked for and returns only when the test lets it, with or
// without time having passed: as a sleep cut short by a library that fakes
// the clocks, or one that ran its full length. The alarm is kept for the test
// to read; waiting for it ends when the test moves the clock.
class FakeTimerClock : public ITimerClock {
 public:
  TDuration Now() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    return FNow;
  }
  void Sleep(TDuration Duration) override {
    std::unique_lock<std::mutex> Lock(FMutex);
    if (!FInterrupted) {
      FAsked.push_back(Duration);
      FChanged.notify_all();
      FChanged.wait(Lock, [this] { return FWoken || FInterrupted; });
    }
    FWoken = FInterrupted = false;
  }
  void Interrupt() override {
    std::lock_guard<std::mutex> Lock(FMutex);
    FInterrupted = true;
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
    FChanged.notify_all();
  }

 private:
  std::mutex FMutex;
  std::condition_variable FChanged;
  TDuration FNow = 1h;
  std::vector<TDuration> FAsked;
  size_t FSeen = 0;
  std::vector<TDuration> FAlarms;
  size_t FAlarmsSeen = 0;
  bool FWoken = false;
  bool FInterrupted = false;
};

TEST(ThrdTimerWait, OnlyTheClockEndsAWaitAndASleepEndedEarlyIsResumedForTheRest) {
  TickPlatform Platform;
  auto* Clock = new FakeTimerClock;
  TThrdTimer Timer(nullptr, std::unique_ptr<ITimerClock>(Clock));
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
  TThrdTimer Timer(nullptr, std::unique_ptr<ITimerClock>(Clock));
  // Early in a second of the system clock, which the tick declares idle.
  const std::int64_t Start = SystemSecond();
  ASSERT_TRUE(Eventually([Start] { return SystemSecond() != Start; }));
  std::int64_t Idle = -1;
  Timer.OnTimer = [&](TObject*) { Timer.SetIdleSecond(Idle = SystemSecond()); };
  EXPECT_EQ(Clock->NextSleep(), 250ms);
  Clock->Wake(250ms);
  ASSERT_TRUE(Platform.RunHandOff());

  // The ticks left in that second fall on the grid of 250 ms waits; the
  // worker's alarm is set for the first one after them.
  const auto Merged = Clock->NextAlarm();
  // A shorter interval leaves the wait in progress as begun and shortens
  // the ones after it; a pause leaves just the wait in progress.
  Timer.SetInterval(100);
  // The change pauses and resumes the worker, which may wake between the
  // two and then sleeps only to the end of the wait in progress.
  auto Shorter = Clock->NextSleep();
  while (Shorter == 250ms) Shorter = Clock->NextSleep();
  Timer.SetEnabled(false);
  const auto Paused = Clock->NextSleep();
  if (SystemSecond() != Idle) GTEST_SKIP() << "the second ran out before the worker could be seen";
  EXPECT_GT(Merged, 250ms);
  EXPECT_EQ(Merged % 250ms, 0ms);
  EXPECT_GT(Shorter, 250ms);
  EXPECT_EQ(Shorter % 100ms, 50ms);
  EXPECT_EQ(Paused, 250ms);
  EXPECT_TRUE(Platform.QuietFor(0ms));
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
