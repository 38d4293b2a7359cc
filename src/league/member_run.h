// A member's league run: its standings to the hub, the hub's table in, the bulletins.
#pragma once

#include "league/league_settings.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

void runMember(FileOperations& disk, const LeagueSettings& settings, const LocalTime& now);
