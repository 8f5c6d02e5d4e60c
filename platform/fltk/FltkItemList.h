#pragma once

#include <string>
#include <vector>

#include "platform/fltk/FltkStyle.h"

class TStrings;

// The items of a list or drop-down widget as it last showed them: its peer
// fills the widget anew only when the control's items have changed, and
// gives the items' text the widget's label style.
class FltkItemList {
 public:
  // The items' text in the label's font, size and colour, and the selection
  // in the highlight colour.
  template <class TWidget>
  static void StyleItems(TWidget& Widget) {
    Widget.textfont(Widget.labelfont());
    Widget.textsize(Widget.labelsize());
    Widget.textcolor(Widget.labelcolor());
    Widget.selection_color(FltkColor(clHighlight));
  }

  // Takes Items when they differ from those taken last; true then.
  bool Take(const TStrings& Items);
  const std::vector<std::string>& Items() const { return FItems; }

 private:
  std::vector<std::string> FItems;
};
