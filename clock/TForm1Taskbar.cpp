#include "clock/TForm1.h"

// Embedding in the desktop panel arrives with the taskbar layout; start-up
// already calls it in its place.
void TForm1::Taskleiste1Click(TObject*) {}
