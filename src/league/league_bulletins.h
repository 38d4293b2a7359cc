// The league bulletins, made from the stored league table after each league run: plain text
// and ANSI for the BBS's bulletin menu (CR LF lines, like the board's own top-players
// bulletins), and an HTML5 page for its web site.
#pragma once

#include <string>

#include "league/league_settings.h"
#include "league/table_packet.h"
#include "platform/clock.h"
#include "platform/file_operations.h"

std::string plainLeagueBulletin(const LeagueTable& table);
std::string ansiLeagueBulletin(const LeagueTable& table);
// A page that reads without scripts or outside files; names in UTF-8 from the PC character
// set, every text escaped.
std::string leaguePage(const LeagueTable& table);
// Writes the three from LEAGUE.TBL (nothing without one), each replaced by rename; a path of
// NONE is skipped, one that cannot be written is logged.
void writeLeagueBulletins(FileOperations& disk, const LeagueSettings& settings,
                          const LocalTime& now);
