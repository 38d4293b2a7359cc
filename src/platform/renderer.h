// Drawing a Screen onto a terminal from its cells.
#pragma once

#include <string>

#include "platform/screen.h"

// The terminal bytes that turn what the terminal shows (`shown`) into `screen`; `shown` is
// brought up to date. With `full` every cell is drawn after a clear. Only absolute cursor
// moves (ESC[r;cH), SGR colours, ESC[2J and cursor show/hide are used, characters as UTF-8
// (or, with `ascii`, as their nearest ASCII).
std::string renderScreen(const Screen& screen, Screen& shown, bool full, bool ascii = false);
// SGR for a PC attribute: normal colours as 30-37 / 40-47, bright ones as 90-97, blink 5.
std::string renderAttribute(uint8_t attr);
