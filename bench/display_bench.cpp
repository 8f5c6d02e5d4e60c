// The digital display's work on the UI thread, for the clock window Form1 in
// the standard layout with an active alarm: the time handler in the second
// already shown (every cell is given the glyph it holds, so nothing changes on
// screen), the time handler in a new second, and a full style switch picked
// from the menu (write the setting, recolour, redraw every cell) or re-applied
// without a sender. With
// paint:1 the form's changed area is also painted, as the host does on a flush.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "forms/TLocalTime.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"

namespace fs = std::filesystem;

namespace {

// Form1 on the recording platform, in a settings folder of its own, with the
// time in the benchmark's hands. The analog clock is disabled: only the
// benchmark ticks.
struct TClockWindow {
  TClockWindow() {
    Folder = fs::temp_directory_path() / ("zorbula-display-bench-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    std::ofstream(Folder / "Zorbula.ini") << "[Clock]\nDisplay=LCD\n"
                                          << "[Wecker]\nAktiv=1\nStunde=07\nMinute=05\n";
    Application->SetExeName((Folder / "zorbula").string());
    SetNowFunction([this] { return Time; });
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Form1->AMClock1->SetEnabled(false);
    Flush();
  }
  ~TClockWindow() {
    ResetNowFunction();
    fs::remove_all(Folder);
  }
  // What the host does when the form is flushed: renders what is marked
  // into the window's bitmap and finds the part that changed.
  void Flush() { Platform.HostOf(*Form1)->Send(); }
  const TBitmap& Screen() const { return Platform.HostOf(*Form1)->Buffer.Pixels(); }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
  TLocalTime Time{2024, 3, 5, 9, 5, 7, 0};
};

void BM_SecondInTheSameSecond(benchmark::State& State) {
  TClockWindow W;
  const bool Paint = State.range(0) != 0;
  for (auto _ : State) {
    Form1->AMClock1Second(nullptr, 0);
    if (Paint) W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(50, 20));
}
BENCHMARK(BM_SecondInTheSameSecond)->ArgName("paint")->Arg(0)->Arg(1);

void BM_SecondInANewSecond(benchmark::State& State) {
  TClockWindow W;
  const bool Paint = State.range(0) != 0;
  for (auto _ : State) {
    W.Time.Second = (W.Time.Second + 1) % 60;
    Form1->AMClock1Second(nullptr, 0);
    if (Paint) W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(50, 20));
}
BENCHMARK(BM_SecondInANewSecond)->ArgName("paint")->Arg(0)->Arg(1);

// Alternates between two styles so that every switch changes every cell.
void BM_StyleSwitch(benchmark::State& State) {
  TClockWindow W;
  const bool Paint = State.range(0) != 0;
  bool Red = false;
  for (auto _ : State) {
    Red = !Red;
    (Red ? Form1->LEDRot1 : Form1->LCD0)->Click();
    if (Paint) W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(50, 20));
}
BENCHMARK(BM_StyleSwitch)->ArgName("paint")->Arg(0)->Arg(1);

// The same switch without a sender, as the layouts re-apply a style: no
// settings write (which syncs the file to disk), so this is the drawing alone.
void BM_StyleReapply(benchmark::State& State) {
  TClockWindow W;
  const bool Paint = State.range(0) != 0;
  bool Red = false;
  for (auto _ : State) {
    Red = !Red;
    (Red ? Form1->LEDRot1 : Form1->LCD0)->SetChecked(true);
    Form1->LCD1Click(nullptr);
    if (Paint) W.Flush();
  }
  benchmark::DoNotOptimize(W.Screen().Pixel(50, 20));
}
BENCHMARK(BM_StyleReapply)->ArgName("paint")->Arg(0)->Arg(1);

}  // namespace
