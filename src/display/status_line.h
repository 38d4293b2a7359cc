// The sysop's two status rows (24 and 25 of the console) and the call clock.
#pragma once

#include "display/display_context.h"

// The call clock's tick: the caller's minutes kept up to the clock (keepCallTime), then the
// rows redrawn from them when the console display is on.
void statusClock(const DisplayContext& display);
// Shows the key-help legend, or takes it away and redraws the status rows.
void toggleHelpLine(const DisplayContext& display);
