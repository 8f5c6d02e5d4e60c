// The clock's second as a tray item allocates nothing in the seconds that
// send no new icon: counted by replacing the global allocation functions of
// this test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "FakeTrayItemService.h"
#include "clock/TForm1.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/AllocationCounter.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

TEST(TrayItemAllocationTest, SecondsWithoutANewMinuteAllocateNothing) {
  const fs::path Folder = FreshTestFolder("trayitemalloc");
  TLocalTime Time{2027, 1, 5, 9, 5, 0, 0};
  FakeSoundService Sound;
  FakeTrayItemService Item;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  {
    FakePlatform Platform;
    FakeShellService Shell;
    Application->SetExeName((Folder / "zorbula").string());
    SetNowFunction([&Time] { return Time; });
    std::ofstream(Folder / "Zorbula.ini")
        << "[Clock]\nStyle=Taskbar\n[Wecker]\nStunde=07\nMinute=00\nAktiv=1\n";
    TClockServices S = ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                     Platform.Windows, SystemTimerServices());
    S.TrayItem = &Item;
    Application->CreateForm(Form1, S);
    ASSERT_TRUE(Item.Offered());
    Form1->AMClock1Second(nullptr, 0);
    const std::size_t Sent = Item.Icons.size();
    Counting = true;
    for (int Second = 1; Second < 60; ++Second) {
      Time.Second = Second;
      Form1->AMClock1Second(nullptr, static_cast<Word>(Second));
    }
    Counting = false;
    EXPECT_EQ(Allocations.load(), 0);
    EXPECT_EQ(Item.Icons.size(), Sent);
    // The next minute does send, so the ticks above were the item's.
    Time.Minute = 6;
    Time.Second = 0;
    Form1->AMClock1Second(nullptr, 0);
    EXPECT_EQ(Item.Icons.size(), Sent + 1);
    delete Form1;
    Form1 = nullptr;
    ResetNowFunction();
  }
  fs::remove_all(Folder);
}

}  // namespace
