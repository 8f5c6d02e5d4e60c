#include "clock/TForm1.h"
#include "dialogs/TForm2.h"

void TForm1::AlarmSwitchedOff() {
  alarmdisplay("", "");
  if (FDialogs.Alarm) FDialogs.Alarm->AlarmSwitchedOff();
}

void TForm1::ShowStoredAlarm() {
  const TAlarmTime Alarm = TAlarmSettings(*inifile).Displayed();
  alarmdisplay(Alarm.Hour, Alarm.Minute);
}
