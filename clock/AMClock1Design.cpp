/*
 * Sets the clock's geometry, hands and black-marked face, calling Loaded once all are in place.
 * The centre, 23, is the middle pixel of 47 (0 to 46), so the longest hand, 19, ends 4 pixels
 * inside the edge.
 */
#include "clock/AMClock1Design.h"

#include "components/TAMClock.h"
#include "forms/TPicture.h"
#include "resources/ClockFaces.h"

void LoadAMClock1Design(TAMClock& Clock) {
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
