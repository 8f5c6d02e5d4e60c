// The analog clock's per-tick work on the UI thread, for the system's AMClock1:
// a tick in a new second (sample the time, repaint the hands into the back
// buffer and the form's bitmap, as the host does on a flush) against a tick in
// the second already shown, which is most of the four ticks a second.
#include <benchmark/benchmark.h>

#include <memory>

#include "FakePlatform.h"
#include "clock/AMClock1Design.h"
#include "components/TAMClock.h"
#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "forms/TPanel.h"
#include "platform/os/LinuxSystemClock.h"

namespace {

// The system's clock, which a tick reads its second from as in the program.
LinuxSystemClock SystemClock;

class TBenchClock : public TAMClock {
 public:
  using TAMClock::TAMClock;
  void Tick() { ClockTick(nullptr); }
};

// The clock window's analog clock on its panel, with the time in the
// benchmark's hands. The timer is paused: only the benchmark ticks.
struct TClockWindow {
  TClockWindow() {
    SetSystemClock(&SystemClock);
    SetNowFunction([this] { return Time; });
    Form.SetBorderStyle(bsNone);
    Panel1->SetParent(&Form);
    Panel1->SetBounds(0, 0, 128, 51);
    Clock->SetParent(Panel1);
    LoadAMClock1Design(*Clock);
    Clock->SetEnabled(false);
    Time.Hour = 7;
    Time.Minute = 45;
    Form.Show();
  }
  ~TClockWindow() {
    Clock.reset();
    ResetNowFunction();
  }
  // What the host does when the form is flushed: renders what is marked
  // into the window's bitmap and finds the part that changed.
  void Flush() { Platform.HostOf(Form)->Send(); }
  const TBitmap& Screen() const { return Platform.HostOf(Form)->Buffer.Pixels(); }

  // Sets up the application, and outlives the window.
  FakePlatform Platform;
  TLocalTime Time;
  TForm Form{nullptr};
  TPanel* Panel1 = new TPanel(&Form);
  std::unique_ptr<TBenchClock> Clock = std::make_unique<TBenchClock>(nullptr);
};

void BM_TickInANewSecond(benchmark::State& State) {
  TClockWindow W;
  for (auto _ : State) {
    W.Time.Second = (W.Time.Second + 1) % 60;
    W.Clock->Tick();
    W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(25, 25));
}
BENCHMARK(BM_TickInANewSecond);

void BM_TickInTheSameSecond(benchmark::State& State) {
  TClockWindow W;
  W.Time.Second = 45;
  W.Clock->Tick();
  W.Flush();
  for (auto _ : State) {
    W.Clock->Tick();
    W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(25, 25));
}
BENCHMARK(BM_TickInTheSameSecond);

// For scale: one sample of the system's local time, which every tick takes.
void BM_SystemLocalTime(benchmark::State& State) {
  SetSystemClock(&SystemClock);
  ResetNowFunction();
  for (auto _ : State) benchmark::DoNotOptimize(Now());
}
BENCHMARK(BM_SystemLocalTime);

}  // namespace
