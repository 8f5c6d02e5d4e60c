// The alarm check at the end of the clock window's second handler, for Form1
// with an alarm set for another minute: the handler in a second other than
// 00 (the check reads the clock twice and compares a two-character field),
// against the handler in second 00, where the check also reads the alarm
// settings from the file. The time on screen does not change between runs,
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
#include "tests/unit/SystemTimerServices.h"

namespace fs = std::filesystem;

namespace {

// Form1 on the recording platform, in a settings folder of its own, with the
// time in the benchmark's hands; only the benchmark ticks.
struct TClockWindow {
  explicit TClockWindow(int Second) {
    Folder = fs::temp_directory_path() / ("zorbula-alarm-bench-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    std::ofstream(Folder / "Zorbula.ini")
        << "[Clock]\nDisplay=LCD\n[Wecker]\nAktiv=1\nStunde=07\nMinute=05\nSound=Zorbula.wav\n";
    Application->SetExeName((Folder / "zorbula").string());
    Time.Second = Second;
    SetNowFunction([this] { return Time; });
    Application->CreateForm(
        Form1, TClockServices{Shell, Sound, Storage, Platform.Windows, Application->FileLocations(),
                              SystemTimerServices()});
    Form1->AMClock1->SetEnabled(false);
  }
  ~TClockWindow() {
    ResetNowFunction();
    fs::remove_all(Folder);
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
  TLocalTime Time{2024, 3, 5, 9, 5, 0, 0};
};

void BM_SecondHandler(benchmark::State& State) {
  TClockWindow W(static_cast<int>(State.range(0)));
  for (auto _ : State) Form1->AMClock1Second(nullptr, 0);
  if (!W.Sound.Played.empty()) State.SkipWithError("the alarm rang");
}
BENCHMARK(BM_SecondHandler)->ArgName("second")->Arg(30)->Arg(0);

}  // namespace
