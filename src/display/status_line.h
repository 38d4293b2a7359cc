// The sysop's two status rows (24 and 25 of the console) and the call clock.
#pragma once

#include "display/display_context.h"

// Recomputes clockMinute, minutesUsed, minutesRemaining and minutesInDoor; redraws the rows
// when the console display is on.
void statusClock(const DisplayContext& display);
// Shows the key-help legend, or takes it away and redraws the status rows.
void toggleHelpLine(const DisplayContext& display);
