#pragma once

class Fl_Window;

// Enlarges a window that a toolkit dialog built at its own fixed size, not
// yet shown: every widget's place and size, and its label's and text's
// size, N times. Text is then drawn at that size, not enlarged.
class FltkWidgetScale {
 public:
  static void Enlarge(Fl_Window& Window, int N);
};
