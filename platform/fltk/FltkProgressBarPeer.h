#pragma once

#include "platform/fltk/FltkPeer.h"

class TProgressBar;
class Fl_Progress;

// A progress bar: a thin sunken trough filling in the highlight colour.
class FltkProgressBarPeer : public FltkPeer {
 public:
  FltkProgressBarPeer(TProgressBar& Bar, FltkFormWindow& Host);

 protected:
  void ApplyOwn() override;

 private:
  Fl_Progress* FProgress;
};
