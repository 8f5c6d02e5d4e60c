// The alarm check at the end of the clock window's second handler, for Form1
// with an alarm set for another minute: the handler in a minute the check
// has already looked at (it reads the clock and compares the minute),
// against the handler at the first check of a minute, where the check also
// reads the alarm settings from the file. Each run moves the time on between
// two moments that differ in one digit cell, the seconds' or the minutes',
// so the difference between the two is the settings read.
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
// time in the benchmark's hands; only the benchmark ticks.
struct TClockWindow {
  TClockWindow() {
    Folder = fs::temp_directory_path() / ("zorbula-alarm-bench-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    std::ofstream(Folder / "Zorbula.ini")
        << "[Clock]\nDisplay=LCD\n[Wecker]\nAktiv=1\nStunde=07\nMinute=05\nSound=Zorbula.wav\n";
    Application->SetExeName((Folder / "zorbula").string());
    SetNowFunction([this] { return Time; });
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
    Form1->AMClock1->SetEnabled(false);
  }
  ~TClockWindow() {
    ResetNowFunction();
    fs::remove_all(Folder);
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
  TLocalTime Time{2024, 3, 5, 9, 5, 0, 0};
};

// Between 09:05:30 and 09:05:31 (0: the same minute), or between 09:05:30
// and 09:06:30 (1: a new minute at every run).
void BM_SecondHandler(benchmark::State& State) {
  TClockWindow W;
  const bool NewMinute = State.range(0) != 0;
  W.Time.Second = 30;
  for (auto _ : State) {
    if (NewMinute)
      W.Time.Minute ^= 5 ^ 6;
    else
      W.Time.Second ^= 30 ^ 31;
    Form1->AMClock1Second(nullptr, 0);
  }
  if (!W.Sound.Played.empty()) State.SkipWithError("the alarm rang");
}
BENCHMARK(BM_SecondHandler)->ArgName("new_minute")->Arg(0)->Arg(1);

}  // namespace
