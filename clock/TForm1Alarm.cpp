#include "clock/TForm1.h"
#include "dialogs/TForm2.h"

void TForm1::AlarmSwitchedOff() {
  alarmdisplay("", "");
  if (Form2) Form2->AlarmSwitchedOff();
}
