#pragma once

#include "components/TAMClock.h"
#include "forms/TPicture.h"
#include "resources/ClockFaces.h"

// The clock window's analog clock AMClock1 as its stored design has it, applied
// in the stored order; then the clock is told that loading has finished. The
// window's handlers (double click, OnMinute, OnSecond) are the caller's.
inline void LoadAMClock1Design(TAMClock& Clock) {
  Clock.SetLeft(2);
  Clock.SetTop(2);
  Clock.SetWidth(47);
  Clock.SetHeight(47);
  Clock.SetAutoCenter(false);
  Clock.Center().SetX(23);
  Clock.Center().SetY(23);
  Clock.HoursHand().SetBackRadius(0);
  Clock.HoursHand().SetColor(clBlack);
  Clock.HoursHand().SetRadius(12);
  Clock.MinutesHand().SetBackRadius(0);
  Clock.MinutesHand().SetColor(clBlack);
  Clock.MinutesHand().SetRadius(17);
  TPicture Face;
  Face.Assign(MakeClockFace(clBlack));
  Clock.SetPicture(Face);
  Clock.SecondsHand().SetBackRadius(0);
  Clock.SecondsHand().SetColor(clBlack);
  Clock.SecondsHand().SetRadius(19);
  Clock.SecondsHand().SetWidth(1);
  Clock.SetTransparentColor(clGray);
  Clock.Loaded();
}
