#include "platform/fltk/FltkHelpService.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include <filesystem>

#include "forms/FileIo.h"
#include "platform/fltk/FltkHelpPopup.h"
#include "platform/fltk/FltkUiScale.h"

namespace {

// The text that follows the anchor Name up to the next rule, or empty.
std::string Section(const std::string& Html, const std::string& Name) {
  const size_t Anchor = Html.find("name=\"" + Name + "\"");
  if (Anchor == std::string::npos) return {};
  const size_t Close = Html.find("</a>", Anchor);
  if (Close == std::string::npos) return {};
  size_t End = Html.find("<hr", Close);
  if (End == std::string::npos) End = Html.find("</body>", Close);
  if (End == std::string::npos) End = Html.size();
  return Html.substr(Close + 4, End - Close - 4);
}

}  // namespace

FltkHelpService::FltkHelpService(std::string ProgramFolder, const TPlatformIdentity& Identity,
                                 IMessageBoxService& Boxes,
                                 std::function<bool(const char*)> DisplayReady)
    : FFolder(std::move(ProgramFolder)),
      FIdentity(Identity),
      FBoxes(Boxes),
      FDisplayReady(std::move(DisplayReady)) {}

FltkHelpService::~FltkHelpService() = default;

std::string FltkHelpService::Existing(const std::string& HelpFile) const {
  // The help file keeps its old name in the program; beside the program it is
  // the HTML file of the same base name.
  const std::string Path = FFolder + std::filesystem::path(HelpFile).stem().string() + ".html";
  if (std::filesystem::exists(Path)) return Path;
  std::string Text = FIdentity.HelpMissingText;
  if (const size_t At = Text.find("%s"); At != std::string::npos) Text.replace(At, 2, Path);
  FBoxes.MessageBox(Text, FIdentity.HelpMissingCaption, MB_OK | MB_ICONSTOP);
  return {};
}

void FltkHelpService::Open(const std::string& HelpFile, const std::string& Anchor) {
  if (FDisplayReady && !FDisplayReady("the help")) return;
  const std::string Path = Existing(HelpFile);
  if (Path.empty()) return;
  if (!FWindow) {
    FWindow = std::make_unique<Fl_Double_Window>(480, 400, FIdentity.HelpTitle.c_str());
    FView = new Fl_Help_View(0, 0, 480, 400);
    FBaseTextSize = FView->textsize();
    FWindow->resizable(FView);
    FWindow->end();
  }
  // At the platform's scale as it opens; a window the user has open keeps
  // its size.
  const int N = FltkUiScale::Get();
  if (!FWindow->shown()) FWindow->size(480 * N, 400 * N);
  FView->textsize(FBaseTextSize * N);
  const std::string Target = Anchor.empty() ? Path : Path + "#" + Anchor;
  FView->load(Target.c_str());
  FWindow->show();
}

void FltkHelpService::ShowContents(const std::string& HelpFile) {
  Open(HelpFile, "");
}

void FltkHelpService::ShowTopic(const std::string& HelpFile, int Context) {
  Open(HelpFile, "ctx" + std::to_string(Context));
}

void FltkHelpService::ShowPopup(const std::string& HelpFile, int Context) {
  if (FDisplayReady && !FDisplayReady("the help")) return;
  const std::string Path = Existing(HelpFile);
  if (Path.empty()) return;
  // The help file is a few tens of kilobytes; far more is not ours.
  const std::string Text = ReadWholeFile(Path, 16 * 1024 * 1024).value_or("");
  std::string Body = Section(Text, "popup" + std::to_string(Context));
  if (Body.empty()) Body = Section(Text, "ctx" + std::to_string(Context));
  if (Body.empty()) Body = FIdentity.HelpPopupMissingText;
  if (!FPopup) FPopup = std::make_unique<FltkHelpPopup>(FIdentity.HelpTitle);
  FPopup->Popup("<html><body>" + Body + "</body></html>", Fl::event_x_root(), Fl::event_y_root());
}

void FltkHelpService::ShowKeyword(const std::string& HelpFile, const std::string& Keyword) {
  Open(HelpFile, Keyword);
}

void FltkHelpService::Quit() {
  if (FPopup) FPopup->Close();
  if (FWindow) FWindow->hide();
}
