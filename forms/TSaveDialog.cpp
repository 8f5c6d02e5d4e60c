/*
 * Runs the dialog service on a copy of the file name and takes the copy over only on acceptance.
 */
#include "forms/TSaveDialog.h"

#include "forms/TApplication.h"

TSaveDialog::TSaveDialog(TComponent* AOwner, ISaveDialogService& Service)
    : TComponent(AOwner), FService(Service) {}

bool TSaveDialog::Execute() {
  if (Application && Application->Quitting()) return false;
  const TApplication::TModalLoop Loop(Application);
  std::string Chosen = FFileName;
  // Quitting is asked again, as it may have begun while the dialog was open.
  if (!FService.Execute(Chosen) || (Application && Application->Quitting())) return false;
  FFileName = Chosen;
  return true;
}
