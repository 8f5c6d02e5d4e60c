#include "clock/TForm1.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "dialogs/Tupdateform.h"

namespace {

// The desktops' own date and time settings, each started as its desktop's
// menus start it. The first one installed is used, the most widespread
// desktops first.
const std::vector<std::string> DateTimeTools[] = {
    {"gnome-control-center", "datetime"},
    {"cinnamon-settings", "calendar"},
    {"unity-control-center", "datetime"},
    {"systemsettings", "kcm_clock"},
    {"kcmshell6", "kcm_clock"},
    {"kcmshell5", "clock"},
    {"lxqt-admin-time"},
    {"mate-time-admin"},
    {"time-admin"},
};

}  // namespace

void TForm1::Systemzeitndern1Click(TObject*) {
  // Nothing to report where none is installed or the start fails, as the
  // desktop's own shell reports nothing either.
  for (const std::vector<std::string>& Tool : DateTimeTools)
    if (FShell.Installed(Tool.front())) {
      FShell.Start(Tool);
      return;
    }
}

void TForm1::Hilfethehmen1Click(TObject*) {
  FHelp.HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::Info1Click(TObject*) {
  // The topmost clock would cover the box.
  if (!FDialogs.About) return;
  SetFormStyle(fsNormal);
  FDialogs.About->ShowModal();
  topset();
}

// The clock stays as it is: the update's dialog is modal and its own.
void TForm1::OnlineUpdate1Click(TObject*) {
  if (FDialogs.Update) FDialogs.Update->onlineupdate(false);
}

void TForm1::Schlieen1Click(TObject*) {
  Close();
}

void TForm1::Wecker1Click(TObject*) {
  // The topmost clock would cover the dialog.
  if (!FDialogs.Alarm) return;
  SetFormStyle(fsNormal);
  // OK has stored the alarm the dialog shows.
  if (FDialogs.Alarm->ShowModal() == mrOk) ShowStoredAlarm();
  topset();
}

void TForm1::Direckthilfe1Click(TObject*) {
  if (const TControl* Control = PopupMenu2->PopupComponent())
    FHelp.HelpCommand(HELP_CONTEXTPOPUP, Control->Tag());
}
