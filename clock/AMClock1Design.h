#pragma once

class TAMClock;

// Gives a clock the stored design of the clock window's analog face AMClock1,
// applied in its stored order, and then tells it that loading has finished.
// The window's handlers (double click, OnMinute, OnSecond) are the caller's.
void LoadAMClock1Design(TAMClock& Clock);
