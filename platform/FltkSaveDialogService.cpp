/*
 * Asks for a file name with FLTK's file chooser and runs the event loop until the chooser closes.
 */
#include "platform/FltkSaveDialogService.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

bool FltkSaveDialogService::Execute(std::string& FileName) {
  Fl_File_Chooser::filename_label = FIdentity.SaveFileNameLabel.c_str();
  Fl_File_Chooser::preview_label = FIdentity.SavePreviewLabel.c_str();
  // A relative name opens in the current working folder.
  Fl_File_Chooser Chooser(".", "*", Fl_File_Chooser::CREATE, FIdentity.SaveTitle.c_str());
  Chooser.preview(0);
  if (!FileName.empty()) Chooser.value(FileName.c_str());
  Chooser.show();
  while (Chooser.shown()) Fl::wait();
  const char* Chosen = Chooser.value();
  // No name means no choice: the caller gets false and FileName keeps its old value.
  if (!Chosen || !*Chosen) return false;
  FileName = Chosen;
  return true;
}
