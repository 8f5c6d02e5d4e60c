// The tray icon's pictures: a tick in the minute already shown (what 59
// seconds of every minute cost, four ticks a second) against a new minute,
// which draws every size anew and makes its pixmap bytes.
#include <benchmark/benchmark.h>

#include "clock/TTrayIconPictures.h"
#include "forms/TImageList.h"
#include "resources/GlyphStyle.h"
#include "resources/SmallGlyphs.h"
#include "resources/TinyGlyphs.h"

namespace {

struct TSheets {
  TSheets() {
    Small.Add(MakeSmallSheet());
    Tiny.Add(MakeTinySheet());
  }
  TImageList Small{nullptr, SmallGlyphWidth, SmallGlyphHeight};
  TImageList Tiny{nullptr, TinyGlyphWidth, TinyGlyphHeight};
};

void BM_TrayIconSameMinute(benchmark::State& State) {
  TSheets Sheets;
  TTrayIconPictures Pictures(Sheets.Small, Sheets.Tiny);
  Pictures.Show(12, 34, 0);
  for (auto _ : State) benchmark::DoNotOptimize(Pictures.Show(12, 34, 0));
}
BENCHMARK(BM_TrayIconSameMinute);

void BM_TrayIconNewMinute(benchmark::State& State) {
  TSheets Sheets;
  TTrayIconPictures Pictures(Sheets.Small, Sheets.Tiny);
  int Minute = 0;
  for (auto _ : State) {
    Minute = (Minute + 1) % 60;
    benchmark::DoNotOptimize(Pictures.Show(12, Minute, 0));
  }
}
BENCHMARK(BM_TrayIconNewMinute);

}  // namespace
