#include "clock/TForm1.h"

void TForm1::Schlieen1Click(TObject*) {
  Close();
}

// The alarm dialog arrives with the alarm; the menu and the double-click
// already call this in their places.
void TForm1::Wecker1Click(TObject*) {}
