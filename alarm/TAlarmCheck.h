#pragma once

#include <cstdint>
#include <functional>

#include "alarm/TAlarmSettings.h"
#include "alarm/TSoundFolder.h"
#include "forms/ISoundService.h"
#include "forms/TLocalTime.h"

// Whether the stored alarm time has come, asked once a second: at the first
// check within the alarm minute, whatever its second, the alarm's sound
// plays, and a one-shot alarm switches itself off. A late tick (a loaded
// machine, a resume from suspend) thus still rings within the minute, but a
// minute already past never rings. A latch, the last minute looked at, keeps
// the alarm from ringing twice in its minute however often it is asked;
// only the first check of a minute reads the settings, and it reads them
// afresh.
class TAlarmCheck {
 public:
  // Clock gives the local time; Sounds says where a sound's name plays
  // from, and Sound plays it. SwitchedOff runs once a one-shot alarm has
  // switched itself off; Rang, where given, whenever the sound starts, with
  // the alarm's minute of the day.
  TAlarmCheck(TNowFunction Clock, TSoundFolder Sounds, ISoundService& Sound,
              std::function<void()> SwitchedOff, std::function<void(int)> Rang = {});

  // Raises where a one-shot alarm cannot be switched off in the settings;
  // the latch is set by then, so that the minute does not ring twice.
  void Check(TAlarmSettings Settings);

 private:
  TNowFunction FClock;
  TSoundFolder FSounds;
  ISoundService& FSound;
  std::function<void()> FSwitchedOff;
  std::function<void(int)> FRang;
  // The minute the last check looked at, counted with its date, so that a
  // clock asleep from one morning to the next rings again; none at start.
  std::int64_t FLatch = -1;
};
