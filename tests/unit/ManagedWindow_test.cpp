// The rules the window host follows under window managers that place or
// stack the clock on their own terms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/TPlacementWatch.h"
#include "forms/TRaiseThrottle.h"

namespace {

TEST(PlacementWatch, OnlyTheManagersFirstReportDifferingFromTheAskedPlaceIsUndone) {
  struct Case {
    std::string Name;
    std::vector<TPoint> Reports;
    std::vector<bool> MoveBack;
  };
  const Case Cases[] = {
      // fluxbox: its own place first, then the place the window went back to,
      // then the user's moves.
      {"placed by the manager", {{0, 0}, {870, 0}, {10, 10}}, {true, false, false}},
      // fvwm: shifted down by its title.
      {"shifted", {{870, 9}, {870, 0}}, {true, false}},
      {"placed as asked", {{870, 0}, {0, 0}}, {false, false}},
  };
  for (const Case& C : Cases) {
    TPlacementWatch Watch;
    EXPECT_FALSE(Watch.Reported({5, 5})) << C.Name << ": not mapped yet";
    Watch.Mapped({870, 0});
    for (size_t I = 0; I < C.Reports.size(); ++I) {
      EXPECT_EQ(Watch.Reported(C.Reports[I]), C.MoveBack[I]) << C.Name << ", report " << I;
      EXPECT_EQ(Watch.Wanted(), (TPoint{870, 0})) << C.Name;
    }
  }
}

TEST(PlacementWatch, TheProgramsAndTheUsersMovesBeforeTheFirstReportCount) {
  TPlacementWatch Watch;
  Watch.Mapped({870, 0});
  Watch.Asked({100, 50});
  EXPECT_TRUE(Watch.Pending());
  EXPECT_FALSE(Watch.Reported({100, 50}));
  Watch.Asked({1, 1});  // after the report: nothing to watch any more
  EXPECT_FALSE(Watch.Reported({5, 5}));

  // A new mapping watches again; a drag that starts first ends the watch.
  Watch.Mapped({870, 0});
  Watch.UserMoving();
  EXPECT_FALSE(Watch.Pending());
  EXPECT_FALSE(Watch.Reported({300, 300}));
}

TEST(RaiseThrottle, RaisesComeAtMostOncePerInterval) {
  TRaiseThrottle Throttle(0.25);
  EXPECT_EQ(Throttle.Delay(100.0), 0);
  Throttle.Raised(100.0);
  EXPECT_DOUBLE_EQ(Throttle.Delay(100.0), 0.25);
  EXPECT_NEAR(Throttle.Delay(100.1), 0.15, 1e-9);
  EXPECT_EQ(Throttle.Delay(100.25), 0);
  EXPECT_EQ(Throttle.Delay(500.0), 0);
  Throttle.Raised(500.0);
  EXPECT_GT(Throttle.Delay(500.2), 0);
}

}  // namespace
