#include "dialogs/TForm2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) {
  SetName("Form2");
  SetBorderStyle(bsDialog);
}
