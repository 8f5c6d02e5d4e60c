// Built with the view of a model that stands on the form layer alone (the
// alarm, the update): the components are not below it, so this include must
// not be found.
#include "components/TAMClock.h"
