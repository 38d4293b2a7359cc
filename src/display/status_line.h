// The sysop's two status rows (24 and 25 of the console) and the call clock.
#pragma once

struct Door;

// Recomputes clockMinute, minutesUsed, minutesRemaining and minutesInDoor; redraws the rows
// when the console display is on.
void statusClock(Door& door);
// Shows the key-help legend, or takes it away and redraws the status rows.
void toggleHelpLine(Door& door);
