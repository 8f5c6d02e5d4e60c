// Built with the x11 room's view: the toolkit's room lies above it.
#include "platform/fltk/FltkPlatform.h"
