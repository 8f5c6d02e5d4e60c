#include "dialogs/Tupdateform.h"

Tupdateform* updateform = nullptr;

Tupdateform::Tupdateform(TComponent* AOwner) : TForm(AOwner) {
  SetName("updateform");
  SetBorderStyle(bsDialog);
}
