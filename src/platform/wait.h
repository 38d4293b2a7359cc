// Waiting for the caller's line or the console keyboard, blocking (poll), never spinning.
#pragma once

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/line.h"

// Returns when a byte from the line or a key is waiting, when the line's far end is gone, or
// at the latest after maxMs. In simulated mode the test hooks of the line and the console are
// asked first, and when they have nothing the clock is advanced by maxMs.
void waitForInput(Clock& clock, Line& line, Console& console, int maxMs);
// The line alone: returns when a byte from it is waiting, when its far end is gone, or after
// maxMs. Console keys stay waiting for later.
void waitForLine(Clock& clock, Line& line, int maxMs);
