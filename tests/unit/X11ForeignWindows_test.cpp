// Which X errors the clock ignores about windows that other programs may
// destroy under it, and that the list of them stays small.
#include "platform/x11/X11ForeignWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(ForeignWindows, ErrorsCountWhileInUseAndForRequestsSentBeforeLettingGo) {
  X11ForeignWindows Windows;
  Windows.Use(10);
  Windows.Use(20);
  Windows.Use(20);  // the same window used twice: the socket and the area
  EXPECT_TRUE(Windows.Ignores(10, 5));
  EXPECT_TRUE(Windows.Ignores(20, 500));
  EXPECT_FALSE(Windows.Ignores(30, 5));

  Windows.LetGo(10, 100);
  Windows.LetGo(20, 100);
  EXPECT_TRUE(Windows.Ignores(10, 99));
  EXPECT_FALSE(Windows.Ignores(10, 100));  // a request of ours after it was let go
  EXPECT_TRUE(Windows.Ignores(20, 500));   // still in use once
  Windows.Use(10);                         // used again, e.g. our window inside the same tray
  EXPECT_TRUE(Windows.Ignores(10, 200));

  // Until the server has dealt with the requests before the letting go,
  // their errors may still come.
  Windows.LetGo(10, 300);
  Windows.Prune(299);
  EXPECT_TRUE(Windows.Ignores(10, 299));
  Windows.Prune(300);
  EXPECT_FALSE(Windows.Ignores(10, 299));
  EXPECT_TRUE(Windows.Ignores(20, 301));
}

TEST(ForeignWindows, StaysSmallWhenTheClockDocksAgainAndAgain) {
  // As the tray is restarted: each time our new window, the tray's socket
  // and the tray itself, every one of them a new window.
  X11ForeignWindows Windows;
  unsigned long Serial = 1, Window = 1000;
  for (int Restart = 0; Restart < 50; ++Restart) {
    const unsigned long Own = ++Window, Tray = ++Window, Socket = ++Window;
    Windows.Use(Own);
    Windows.Use(Tray);
    Serial += 3;  // the dock request
    Windows.LetGo(Tray, Serial);
    Windows.Use(Socket);
    Serial += 10;
    // The tray ends: our window goes with it, and the host's requests on it
    // fail until it has given it up.
    EXPECT_TRUE(Windows.Ignores(Own, Serial - 1));
    EXPECT_TRUE(Windows.Ignores(Tray, Serial - 12));
    Windows.LetGo(Own, Serial);
    Windows.LetGo(Socket, Serial);
    // Events read from the server since: it has dealt with all of that.
    Serial += 5;
    Windows.Prune(Serial - 1);
    EXPECT_LE(Windows.Size(), 3u) << "after " << Restart + 1 << " restarts";
  }
  EXPECT_EQ(Windows.Size(), 0u);
}

}  // namespace
