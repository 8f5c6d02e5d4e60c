// The rules the window host follows under window managers that place or
// stack the clock on their own terms.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "forms/TMoveWatch.h"
#include "forms/TPlacementWatch.h"
#include "forms/TRaiseThrottle.h"

namespace {

TEST(PlacementWatch, OnlyTheManagersFirstReportDifferingFromTheAskedPlaceIsUndone) {
  // The window asks for 870,0 and appears at 10 s; reports come at the times
  // given.
  struct Report {
    TPoint Place;
    double At;
    bool MoveBack;
  };
  struct Case {
    std::string Name;
    std::vector<Report> Reports;
  };
  const Case Cases[] = {
      // fluxbox: its own place first, then the place the window went back to,
      // then the user's moves.
      {"placed by the manager",
       {{{0, 0}, 10.0, true}, {{870, 0}, 10.1, false}, {{10, 10}, 12, false}}},
      // fvwm: shifted down by its title, reported before the map.
      {"shifted", {{{870, 9}, 9.9, true}, {{870, 0}, 10.0, false}}},
      // A loaded machine: the manager's report comes late, but within the
      // time it may take.
      {"reported late", {{{0, 0}, 10.8, true}}},
      {"placed as asked", {{{870, 0}, 10.0, false}, {{0, 0}, 11, false}}},
      // openbox reports nothing of a window placed as asked: the first move,
      // seconds later, is the user's.
      {"no report", {{{300, 300}, 12, false}, {{100, 100}, 13, false}}},
  };
  for (const Case& C : Cases) {
    TPlacementWatch Watch;
    EXPECT_FALSE(Watch.Reported({5, 5}, 9)) << C.Name << ": not mapped yet";
    Watch.Mapped({870, 0});
    Watch.Appeared(10);
    for (size_t I = 0; I < C.Reports.size(); ++I) {
      const Report& R = C.Reports[I];
      EXPECT_EQ(Watch.Reported(R.Place, R.At), R.MoveBack) << C.Name << ", report " << I;
      EXPECT_EQ(Watch.Wanted(), (TPoint{870, 0})) << C.Name;
    }
  }
}

TEST(PlacementWatch, WaitsForTheMapAndAMomentAfterIt) {
  TPlacementWatch Watch;
  Watch.Mapped({870, 0});
  // However long the map takes to come.
  EXPECT_TRUE(Watch.Pending(100));
  Watch.Appeared(100);
  EXPECT_TRUE(Watch.Pending(100 + TPlacementWatch::Settle));
  EXPECT_FALSE(Watch.Pending(100.1 + TPlacementWatch::Settle));
  // A second map notice (the window mapped into a new frame) changes nothing.
  Watch.Appeared(200);
  EXPECT_FALSE(Watch.Pending(200));
}

TEST(PlacementWatch, TheProgramsAndTheUsersMovesBeforeTheFirstReportCount) {
  TPlacementWatch Watch;
  Watch.Mapped({870, 0});
  Watch.Asked({100, 50});
  EXPECT_TRUE(Watch.Pending(0));
  EXPECT_FALSE(Watch.Reported({100, 50}, 0));
  Watch.Asked({1, 1});  // after the report: nothing to watch any more
  EXPECT_FALSE(Watch.Reported({5, 5}, 0));

  // A new mapping watches again; a drag that starts first ends the watch.
  Watch.Mapped({870, 0});
  Watch.UserMoving();
  EXPECT_FALSE(Watch.Pending(0));
  EXPECT_FALSE(Watch.Reported({300, 300}, 0));
}

TEST(MoveWatch, ADragIsOverOnceTheButtonIsUpAndThePlaceHolds) {
  // Each step: the time, whether the button is down, where the window is
  // reported just before (or nowhere: no report), whether the release
  // reaches the window then, and whether the drag is over when asked then.
  // The window stands at 100,100 when the drag starts.
  struct Step {
    double At;
    bool Down;
    std::optional<TPoint> Moved;
    bool Released;
    bool Over;
  };
  struct Case {
    std::string Name;
    std::vector<Step> Steps;
  };
  const double Q = TMoveWatch::Quiet;
  const TPoint Far{300, 200};
  const Case Cases[] = {
      {"dragged and let go",
       {{0.1, true, Far, false, false},
        {5, true, {}, false, false},  // held still, long after the last move
        {5.1, false, TPoint{310, 210}, false, false},
        {5.1 + Q / 2, false, {}, false, false},
        {5.2 + Q, false, {}, false, true},
        {9, false, {}, false, false}}},  // once only
      // A manager that moves an outline moves the window after the release.
      {"moved after the release",
       {{0.9, true, {}, false, false},
        {1, false, {}, false, false},
        {1.1, false, Far, false, false},
        {1.2 + Q / 2, false, {}, false, false},
        {1.2 + Q, false, {}, false, true}}},
      // The manager never took the drag: nothing moves, and it ends all the
      // same, with the window where it was.
      {"never taken", {{Q / 2, false, {}, false, false}, {Q + 0.1, false, {}, false, true}}},
      // Xwayland: the compositor ran the drag, then the release came; the
      // last place may still follow it.
      {"released after the compositor's drag",
       {{0.5, true, Far, false, false},
        {2, true, {}, true, false},
        {2.1, false, TPoint{305, 205}, false, false},
        {2.2 + Q, false, {}, false, true}}},
      // A report of the place the drag started from is no move.
      {"reported in place, released",
       {{0.5, true, TPoint{100, 100}, false, false}, {1, false, {}, true, false}}},
  };
  for (const Case& C : Cases) {
    TMoveWatch Watch;
    EXPECT_FALSE(Watch.Over(0, false)) << C.Name << ": not started";
    Watch.Started(0, {100, 100});
    for (size_t I = 0; I < C.Steps.size(); ++I) {
      const Step& S = C.Steps[I];
      if (S.Moved) Watch.Moved(S.At, *S.Moved);
      // Told the release, the watch says whether the drag runs on: one that
      // does is over in the end.
      if (S.Released) {
        EXPECT_EQ(Watch.Released(), C.Steps.back().Over) << C.Name << ", step " << I;
      }
      EXPECT_EQ(Watch.Over(S.At, S.Down), S.Over) << C.Name << ", step " << I;
    }
    EXPECT_FALSE(Watch.Active()) << C.Name;
  }
  // The release beat the manager to the drag: it is called off and never
  // over, whatever comes after.
  TMoveWatch Watch;
  Watch.Started(0, {100, 100});
  EXPECT_FALSE(Watch.Released());
  Watch.Moved(0.2, Far);
  EXPECT_FALSE(Watch.Over(10, false));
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
