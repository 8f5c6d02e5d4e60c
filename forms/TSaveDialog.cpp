#include "forms/TSaveDialog.h"

TSaveDialog::TSaveDialog(TComponent* AOwner, ISaveDialogService& Service)
    : TComponent(AOwner), FService(Service) {}

bool TSaveDialog::Execute() {
  std::string Chosen = FFileName;
  if (!FService.Execute(Chosen)) return false;
  FFileName = Chosen;
  return true;
}
