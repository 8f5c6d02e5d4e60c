#include "platform/fltk/FltkSaveDialogService.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include "forms/TApplication.h"
#include "platform/fltk/FltkUiScale.h"
#include "platform/fltk/FltkWidgetScale.h"

bool FltkSaveDialogService::Execute(std::string& FileName) {
  Fl_File_Chooser::filename_label = FIdentity.SaveFileNameLabel.c_str();
  Fl_File_Chooser::preview_label = FIdentity.SavePreviewLabel.c_str();
  Fl_File_Chooser::show_label = FIdentity.SaveShowLabel.c_str();
  Fl_File_Chooser::all_files_label = FIdentity.SaveAllFilesLabel.c_str();
  Fl_File_Chooser::favorites_label = FIdentity.SaveFavoritesLabel.c_str();
  Fl_File_Chooser::hidden_label = FIdentity.SaveHiddenLabel.c_str();
  // The chooser's cancel button takes the common label, which only the
  // chooser uses here: the message boxes name their buttons themselves.
  fl_cancel = FIdentity.CancelButton.c_str();
  // A relative name opens in the current working folder.
  Fl_File_Chooser Chooser(".", "*", Fl_File_Chooser::CREATE, FIdentity.SaveTitle.c_str());
  Chooser.preview(0);
  // The chooser's window is reached through one of its widgets.
  const int N = FltkUiScale::Get();
  if (Fl_Window* Window = Chooser.newButton->window()) FltkWidgetScale::Enlarge(*Window, N);
  if (!FileName.empty()) Chooser.value(FileName.c_str());
  Chooser.show();
  while (Chooser.shown() && !(Application && Application->Quitting())) Fl::wait();
  if (Chooser.shown()) {
    Chooser.hide();
    return false;
  }
  const char* Chosen = Chooser.value();
  if (!Chosen || !*Chosen) return false;
  FileName = Chosen;
  return true;
}
