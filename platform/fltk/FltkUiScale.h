#pragma once

#include <FL/Enumerations.H>

// The scale (1..4) of the platform's own windows, which the application
// sets: menus, message boxes, help popups, the save dialog, and the frames
// FLTK draws around the dialogs' controls. Their sizes, places, fonts and
// frame lines are N times the 1x ones.
class FltkUiScale {
 public:
  static int Get() { return FScale; }
  // Also draws FLTK's raised and sunken frames with lines N pixels thick.
  static void Set(int N);
  // The sunken frame of a one-line text field, whose text starts N pixels
  // inside the frame, where FLTK's field keeps one pixel at every scale.
  static Fl_Boxtype FieldBox();

 private:
  static void SetFieldBox();

  static inline int FScale = 1;
  static inline bool FFieldBoxSet = false;
};
