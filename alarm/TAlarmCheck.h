#pragma once

#include <functional>

#include "alarm/TAlarmSettings.h"
#include "alarm/TSoundFolder.h"
#include "forms/ISoundService.h"
#include "forms/TLocalTime.h"

// Whether the stored alarm time has come, asked once a second: in second 00
// of the alarm minute the alarm's sound plays, and a one-shot alarm switches
// itself off. A latch keeps the alarm from ringing twice in that second,
// however often it is asked; second 01 clears it. Only second 00 with the
// latch clear reads the settings, and it reads them afresh.
class TAlarmCheck {
 public:
  // Clock gives the local time, read anew by each step that needs it;
  // Sounds says where a sound's name plays from, and Sound plays it.
  // SwitchedOff runs once a one-shot alarm has switched itself off.
  TAlarmCheck(TNowFunction Clock, TSoundFolder Sounds, ISoundService& Sound,
              std::function<void()> SwitchedOff);

  // Raises where a one-shot alarm cannot be switched off in the settings;
  // the latch is set by then, so that the second does not ring twice.
  void Check(TAlarmSettings Settings);

 private:
  TNowFunction FClock;
  TSoundFolder FSounds;
  ISoundService& FSound;
  std::function<void()> FSwitchedOff;
  bool FLatch = false;
};
