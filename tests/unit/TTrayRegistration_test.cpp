/*
 * Drives TTrayRegistration without a bus: the test plays the watcher, passing in ownership changes
 * and replies by hand, and checks two traces. One is the list of tickets the object has asked
 * with, the other a string to which its callback adds a sign for each change told. Both grow over
 * a run, so a step is checked against the whole history and not only its own effect.
 */
#include "platform/dbus/TTrayRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The watcher's side: records each question's ticket.
struct FakeWatcher : ITrayWatcherCalls {
  void Register(unsigned Ticket) override { Tickets.push_back(Ticket); }
  std::vector<unsigned> Tickets;
};

// One step of a run: what happens on the bus, then how many questions have
// been asked in all and what the clock has been told so far.
struct Step {
  // Accept and Refuse answer the newest ticket, AcceptStale the oldest. After a single question
  // these are the same ticket, so in the case of the late answer it is the loss of the watcher,
  // not a newer ticket, that makes the reply void.
  enum { WatcherOn, WatcherOff, Accept, Refuse, AcceptStale, Stop } What;
  size_t Asked;
  std::string Told;  // "+" shown, "-" gone, in order
};

struct Case {
  const char* Name;
  std::vector<Step> Steps;
};

TEST(TrayRegistration, NoWatcherAsksNothing) {
  FakeWatcher W;
  std::string Told;
  TTrayRegistration R(W, [&](bool S) { Told += S ? '+' : '-'; });
  EXPECT_FALSE(R.Start(false));
  R.WatcherChanged(true);  // not offered: a watcher coming later is no cue
  EXPECT_TRUE(W.Tickets.empty());
  EXPECT_EQ(Told, "");
}

TEST(TrayRegistration, RegistersWithEachOwnerOfTheWatcher) {
  const Case Cases[] = {
      {"accepted: the clock already believes it shown", {{Step::Accept, 1, ""}}},
      {"refused at once", {{Step::Refuse, 1, "-"}}},
      {"panel restarts",
       {{Step::Accept, 1, ""},
        {Step::WatcherOff, 1, "-"},
        {Step::WatcherOn, 2, "-"},
        {Step::Accept, 2, "-+"}}},
      {"watcher gone before it answered; the late answer counts for nothing",
       {{Step::WatcherOff, 1, "-"},
        {Step::AcceptStale, 1, "-"},
        {Step::WatcherOn, 2, "-"},
        {Step::Accept, 2, "-+"}}},
      {"a new owner straight after the old one",
       {{Step::Accept, 1, ""},
        {Step::WatcherOn, 2, ""},
        {Step::AcceptStale, 2, ""},
        {Step::Accept, 2, ""}}},
      {"refused, then a restarted watcher accepts",
       {{Step::Refuse, 1, "-"}, {Step::WatcherOn, 2, "-"}, {Step::Accept, 2, "-+"}}},
      {"refused again: given up until the next owner",
       {{Step::WatcherOff, 1, "-"}, {Step::WatcherOn, 2, "-"}, {Step::Refuse, 2, "-"}}},
      {"withdrawn: nothing more asked or told",
       {{Step::Accept, 1, ""},
        {Step::Stop, 1, ""},
        {Step::WatcherOff, 1, ""},
        {Step::WatcherOn, 1, ""}}},
      {"withdrawn before the answer",
       {{Step::Stop, 1, ""}, {Step::Accept, 1, ""}, {Step::Refuse, 1, ""}}},
  };
  for (const Case& C : Cases) {
    FakeWatcher W;
    std::string Told;
    TTrayRegistration R(W, [&](bool S) { Told += S ? '+' : '-'; });
    // Start(true) already asks the first question, which is why Asked is 1 at the first step and
    // Tickets.back() has an element to give.
    ASSERT_TRUE(R.Start(true)) << C.Name;
    int N = 0;
    for (const Step& S : C.Steps) {
      ++N;
      switch (S.What) {
        case Step::WatcherOn:
          R.WatcherChanged(true);
          break;
        case Step::WatcherOff:
          R.WatcherChanged(false);
          break;
        case Step::Accept:
          R.Replied(W.Tickets.back(), true);
          break;
        case Step::Refuse:
          R.Replied(W.Tickets.back(), false);
          break;
        case Step::AcceptStale:
          R.Replied(W.Tickets.front(), true);
          break;
        case Step::Stop:
          R.Stop();
          break;
      }
      // For the restarting panel Asked goes 1, 1, 2, 2 while Told goes from empty to "-", "-" and
      // "-+": asking again tells the clock nothing, only the acceptance does.
      EXPECT_EQ(W.Tickets.size(), S.Asked) << C.Name << ", step " << N;
      EXPECT_EQ(Told, S.Told) << C.Name << ", step " << N;
    }
  }
}

TEST(TrayRegistration, RegisteredOnlyWhileTheWatcherHasIt) {
  FakeWatcher W;
  // Without a callback the state must still follow the replies.
  TTrayRegistration R(W, nullptr);
  R.Start(true);
  EXPECT_FALSE(R.Registered());
  R.Replied(W.Tickets.back(), true);
  EXPECT_TRUE(R.Registered());
  R.WatcherChanged(false);
  EXPECT_FALSE(R.Registered());
  R.WatcherChanged(true);
  R.Replied(W.Tickets.back(), false);
  EXPECT_FALSE(R.Registered());
}

}  // namespace
