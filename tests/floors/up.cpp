// Built with the dialogs' view of the tree: the clock window lies above the
// dialogs, so this include must not be found.
#include "clock/TForm1.h"
