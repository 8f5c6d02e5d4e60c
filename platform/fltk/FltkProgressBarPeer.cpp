/*
 * Shows a progress bar model through an FLTK progress widget, copying the model's range, position
 * and colour into it whenever ApplyOwn runs.
 */
#include "platform/fltk/FltkProgressBarPeer.h"

#include <FL/Fl_Progress.H>

#include "forms/TProgressBar.h"
#include "platform/fltk/FltkStyle.h"

FltkProgressBarPeer::FltkProgressBarPeer(TProgressBar& Bar, FltkFormWindow& Host)
    : FltkPeer(Bar, Host) {
  FProgress = new Fl_Progress(0, 0, 1, 1);
  FProgress->box(FL_THIN_DOWN_BOX);
  Adopt(FProgress);
}

void FltkProgressBarPeer::ApplyOwn() {
  const auto& Bar = static_cast<const TProgressBar&>(Control());
  FProgress->selection_color(FltkColor(clHighlight));
  // An empty range shows an empty bar.
  const bool Empty = Bar.Max() <= Bar.Min();
  FProgress->minimum(static_cast<float>(Bar.Min()));
  // With Min and Max both 5 the widget gets the range 5 to 6 and the value 5, so nothing is
  // filled.
  FProgress->maximum(static_cast<float>(Empty ? Bar.Min() + 1 : Bar.Max()));
  FProgress->value(static_cast<float>(Empty ? Bar.Min() : Bar.Position()));
}
