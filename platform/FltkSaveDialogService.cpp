#include "platform/FltkSaveDialogService.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>

bool FltkSaveDialogService::Execute(std::string& FileName) {
  Fl_File_Chooser::filename_label = "Dateiname:";
  Fl_File_Chooser::preview_label = "Vorschau";
  // A relative name opens in the current working folder.
  Fl_File_Chooser Chooser(".", "*", Fl_File_Chooser::CREATE, "Speichern unter");
  Chooser.preview(0);
  if (!FileName.empty()) Chooser.value(FileName.c_str());
  Chooser.show();
  while (Chooser.shown()) Fl::wait();
  const char* Chosen = Chooser.value();
  if (!Chosen || !*Chosen) return false;
  FileName = Chosen;
  return true;
}
