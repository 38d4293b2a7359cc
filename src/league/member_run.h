// A member's league run: its standings to the hub, the hub's table in, the bulletins.
#pragma once

#include "league/league_settings.h"
#include "platform/clock.h"

void runMember(const LeagueSettings& settings, const LocalTime& now);
