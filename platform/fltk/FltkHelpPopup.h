#pragma once

#include <FL/Fl_Menu_Window.H>

#include <string>

class Fl_Help_View;

// A short help text in a small borderless window near the pointer. Any click
// or Esc closes it; until then it holds the pointer and keyboard, as the
// desktop's tooltips with a text to read do.
class FltkHelpPopup : public Fl_Menu_Window {
 public:
  explicit FltkHelpPopup(const std::string& Title);

  // Shows the HTML text with its top-left near the screen point.
  void Popup(const std::string& Html, int ScreenX, int ScreenY);
  void Close();

  int handle(int Event) override;

 private:
  Fl_Help_View* FView;
  // The view's own text size, which scale N multiplies.
  int FBaseTextSize = 0;
};
