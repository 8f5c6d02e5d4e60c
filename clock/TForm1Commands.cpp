#include "clock/TForm1.h"
#include "dialogs/Tupdateform.h"

// The clock stays as it is: the update's dialog is modal and its own.
void TForm1::OnlineUpdate1Click(TObject*) {
  updateform->onlineupdate(false);
}

void TForm1::Schlieen1Click(TObject*) {
  Close();
}

// The alarm dialog arrives with the alarm; the menu and the double-click
// already call this in their places.
void TForm1::Wecker1Click(TObject*) {}
