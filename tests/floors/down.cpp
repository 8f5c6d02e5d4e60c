// Built with the dialogs' view of the tree: the alarm and update models, the
// components and the form layer lie below the dialogs, so these must be found.
#include "alarm/TAlarmSettings.h"
#include "components/TAMClock.h"
#include "dialogs/TForm2.h"
#include "forms/TForm.h"
#include "update/TOnlineUpdate.h"
