/*
 * Keeps the alarm shown in step with the settings, blank once it has rung.
 */
#include "clock/TForm1.h"
#include "dialogs/TForm2.h"

void TForm1::AlarmSwitchedOff() {
  alarmdisplay("", "");
  if (Form2) Form2->AlarmSwitchedOff();
}

void TForm1::ShowStoredAlarm() {
  const TAlarmTime Alarm = TAlarmSettings(*inifile).Displayed();
  alarmdisplay(Alarm.Hour, Alarm.Minute);
}
