// How the desktop's density is read from the text of its X resources.
#include <gtest/gtest.h>

#include <string>

// After the test framework: Xlib defines None as a macro.
#include "platform/x11/X11Resources.h"

namespace {

TEST(X11Resources, XftDpiIsTheWholePartOfTheLastXftDpiLine) {
  struct Case {
    std::string Text;
    int Want;
  };
  const Case Cases[] = {
      {"", 0},
      {"Xft.dpi:\t192\n", 192},
      // As xrdb writes a database: other keys around it, no final line end.
      {"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t96\nXft.hinting:\t1", 96},
      {"  Xft.dpi :  144.5  \r\n", 144},
      {"Xft.dpi:\t96\nXft.dpi:\t288\n", 288},
      // Neither a near name nor a bad value counts.
      {"Xft.dpix:\t192\n*dpi:\t192\nXft.dpi.x:\t192\n", 0},
      {"Xft.dpi:\t\n", 0},
      {"Xft.dpi:\t-192\n", 0},
      {"Xft.dpi:\t192px\n", 0},
      {"Xft.dpi:\t1.2.3\n", 0},
      {"Xft.dpi\t192\n", 0},
      // A huge number is capped, never overflows.
      {"Xft.dpi:\t99999999999999999999\n", 1 << 20},
  };
  for (const Case& C : Cases) EXPECT_EQ(X11Resources::XftDpiIn(C.Text), C.Want) << C.Text;
}

}  // namespace
