#pragma once

// The scale (1..4) of the platform's own windows, which the application
// sets: menus, message boxes, help popups, the save dialog. Their sizes,
// places and fonts are N times the 1x ones.
class FltkUiScale {
 public:
  static int Get() { return FScale; }
  static void Set(int N) { FScale = N < 1 ? 1 : N > 4 ? 4 : N; }

 private:
  static inline int FScale = 1;
};
