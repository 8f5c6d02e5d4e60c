/*
 * Shows HTML help in one FLTK window that is built on first use and then reused. Contents, topics,
 * popups and keywords all go through Open, which differs only in the anchor it jumps to and the
 * size of the window. Quit merely hides the window, so a later call can show it again.
 */
#include "platform/FltkHelpService.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/fl_ask.H>

#include <filesystem>

FltkHelpService::FltkHelpService(std::string ProgramFolder, const TPlatformIdentity& Identity)
    : FFolder(std::move(ProgramFolder)), FIdentity(Identity) {}

FltkHelpService::~FltkHelpService() = default;

std::string FltkHelpService::HtmlPath(const std::string& HelpFile) const {
  // The help file keeps its old name in the program; beside the program it is
  // the HTML file of the same base name.
  std::filesystem::path Name(HelpFile);
  // The folder and name are joined as they are, so FFolder must end in a separator: "/opt/x/" and
  // "clock.hlp" give "/opt/x/clock.html".
  return FFolder + Name.stem().string() + ".html";
}

void FltkHelpService::Open(const std::string& HelpFile, const std::string& Anchor, bool Popup) {
  const std::string Path = HtmlPath(HelpFile);
  if (!std::filesystem::exists(Path)) {
    std::string Text = FIdentity.HelpMissingText;
    if (const size_t At = Text.find("%s"); At != std::string::npos) Text.replace(At, 2, Path);
    fl_message_title(FIdentity.HelpMissingCaption.c_str());
    fl_alert("%s", Text.c_str());
    return;
  }
  // Ending the group keeps widgets created later from becoming children of this window.
  if (!FWindow) {
    FWindow = std::make_unique<Fl_Double_Window>(480, 400, FIdentity.HelpTitle.c_str());
    FView = new Fl_Help_View(0, 0, 480, 400);
    FWindow->resizable(FView);
    FWindow->end();
  }
  // A popup shrinks the shared window to 320 x 160 at the pointer. The next ordinary page finds it
  // narrower than 480 and restores 480 x 400, while a window of 480 or wider keeps its size.
  if (Popup) {
    FWindow->resize(Fl::event_x_root(), Fl::event_y_root(), 320, 160);
  } else if (FWindow->w() < 480) {
    FWindow->size(480, 400);
  }
  const std::string Target = Anchor.empty() ? Path : Path + "#" + Anchor;
  FView->load(Target.c_str());
  FWindow->show();
}

void FltkHelpService::ShowContents(const std::string& HelpFile) {
  Open(HelpFile, "", false);
}

void FltkHelpService::ShowTopic(const std::string& HelpFile, int Context) {
  Open(HelpFile, "ctx" + std::to_string(Context), false);
}

void FltkHelpService::ShowPopup(const std::string& HelpFile, int Context) {
  Open(HelpFile, "ctx" + std::to_string(Context), true);
}

void FltkHelpService::ShowKeyword(const std::string& HelpFile, const std::string& Keyword) {
  Open(HelpFile, Keyword, false);
}

void FltkHelpService::Quit() {
  if (FWindow) FWindow->hide();
}
