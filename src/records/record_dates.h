// The dates the player file keeps, from the system date (MM-DD-YYYY).
#pragma once

#include <string>

#include "platform/clock.h"

// "MM-DD-YY": the stored date of a game set.
std::string storedDateText(const LocalTime& today);
