// The clock's per-tick work allocates nothing, hand-off included: counted by
// replacing the global allocation functions of this test program.
#include <gtest/gtest.h>

#include <memory>

#include "clock/AMClock1Design.h"
#include "components/TAMClock.h"
#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "forms/TPanel.h"
#include "tests/unit/AllocationCounter.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TickPlatform.h"

namespace {

TEST(AMClockAllocationTest, TicksThroughTheWorkerAndRepaintsAllocateNothing) {
  TickPlatform Platform;
  TLocalTime Time;
  SetNowFunction([&Time] { return Time; });
  {
    TForm Form(nullptr);
    Form.SetBorderStyle(bsNone);
    TPanel* Panel1 = new TPanel(&Form);
    Panel1->SetParent(&Form);
    Panel1->SetBounds(0, 0, 100, 100);
    TAMClock Clock(nullptr, SystemTimerServices());
    Clock.SetParent(Panel1);
    LoadAMClock1Design(Clock);
    Clock.SetInterval(1);
    int Seconds = 0;
    Clock.OnSecond = [&Seconds](TObject*, Word) { ++Seconds; };
    Form.Show();
    FakeWindowHost& Host = *Platform.HostOf(Form);

    // What the host does on each flush: render the part marked and find
    // what changed.
    auto Run = [&](int Ticks) {
      for (int I = 0; I < Ticks; ++I) {
        Time.Second = (Time.Second + 1) % 60;
        ASSERT_TRUE(Platform.RunHandOff());
        Host.Send();
      }
    };
    Run(5);
    Counting = true;
    Run(200);
    Counting = false;
    EXPECT_EQ(Allocations.load(), 0);
    EXPECT_EQ(Seconds, 205);
  }
  ResetNowFunction();
}

}  // namespace
