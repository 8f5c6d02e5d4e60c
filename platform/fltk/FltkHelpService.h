#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/IHelpService.h"
#include "forms/IMessageBoxService.h"
#include "platform/fltk/TPlatformIdentity.h"

class Fl_Double_Window;
class Fl_Help_View;
class FltkHelpPopup;

// Shows the program's HTML help file in a help window. Topics are anchors:
// "ctx<number>" for context numbers, the keyword itself for named topics.
// A popup topic is the text after the anchor "popup<number>" (or, failing
// that, "ctx<number>") up to the next rule, shown in a small window.
class FltkHelpService : public IHelpService {
 public:
  // Boxes reports a missing help file; DisplayReady opens the display
  // where it is not open yet, false where there is none.
  FltkHelpService(std::string ProgramFolder, const TPlatformIdentity& Identity,
                  IMessageBoxService& Boxes, std::function<bool(const char*)> DisplayReady);
  ~FltkHelpService() override;

  void ShowContents(const std::string& HelpFile) override;
  void ShowTopic(const std::string& HelpFile, int Context) override;
  void ShowPopup(const std::string& HelpFile, int Context) override;
  void ShowKeyword(const std::string& HelpFile, const std::string& Keyword) override;
  void Quit() override;

 private:
  void Open(const std::string& HelpFile, const std::string& Anchor);
  // The help file's path; reports a missing file and returns empty.
  std::string Existing(const std::string& HelpFile) const;

  std::string FFolder;
  const TPlatformIdentity& FIdentity;
  IMessageBoxService& FBoxes;
  std::function<bool(const char*)> FDisplayReady;
  std::unique_ptr<Fl_Double_Window> FWindow;
  Fl_Help_View* FView = nullptr;
  // The view's own text size, which scale N multiplies.
  int FBaseTextSize = 0;
  std::unique_ptr<FltkHelpPopup> FPopup;
};
