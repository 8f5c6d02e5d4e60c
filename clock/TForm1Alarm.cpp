/*
 * Passes alarm changes on to the clock face, the tray item and the alarm dialog, and turns a
 * ringing alarm into a notification where a notifier exists.
 */
#include <cstdio>
#include <string>

#include "clock/TForm1.h"
#include "dialogs/TForm2.h"
#include "forms/Translate.h"
#include "resources/ProgramIcon.h"

void TForm1::AlarmSwitchedOff() {
  alarmdisplay("", "");
  FItem.AlarmChanged();
  if (FDialogs.Alarm) FDialogs.Alarm->AlarmSwitchedOff();
}

void TForm1::ShowStoredAlarm() {
  const TAlarmTime Alarm = TAlarmSettings(*inifile).Displayed();
  alarmdisplay(Alarm.Hour, Alarm.Minute);
  FItem.AlarmChanged();
}

void TForm1::AlarmRang(int Minute) {
  if (!FNotifications) return;
  char Time[8];
  // Hours wrap at a day and only minutes are padded: 425 gives "7:05", 1440 gives "0:00".
  std::snprintf(Time, sizeof Time, "%d:%02d", Minute / 60 % 24, Minute % 60);
  std::string Body = Tr("Der Wecker klingelt: Es ist %s Uhr.");
  if (const auto At = Body.find("%s"); At != std::string::npos) Body.replace(At, 2, Time);
  // A minute, as long as the alarm's own minute lasts.
  FNotifications->Notify("Zorbula", Body, MakeProgramIcon(48), 60);
}
