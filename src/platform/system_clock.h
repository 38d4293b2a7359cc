// The system's clock, the one the program runs on: local time as the system keeps it, and
// waits that sleep in the kernel until the caller or the sysop acts.
#pragma once

#include "platform/clock.h"

Clock& systemClock();
