#include "league/league_command.h"

#include <cstdio>

#include "league/hub_run.h"
#include "league/league_file.h"
#include "league/league_log.h"
#include "league/member_run.h"
#include "platform/runtime_error.h"

int runLeagueCommand(const std::vector<std::string>& words, const Clock& clock) {
    if (!words.empty()) {
        std::fputs("LEXIDIE: usage: lexidie league   (in the door folder, with LEAGUE.CFG)\n",
                   stderr);
        return 1;
    }
    const LocalTime now = clockNow(clock);
    const LeagueSettingsResult read = readLeagueFile();
    if (!read.settings) {
        leagueLog(now, read.error);
        return 1;
    }
    try {
        if (read.settings->role == LeagueRole::Hub) {
            runHub(*read.settings, now);
        } else {
            runMember(*read.settings, now);
        }
        return 0;
    } catch (const RuntimeError& error) {
        leagueLog(now,
                  "stopped: " + (error.detail.empty() ? "error " + std::to_string(error.number) +
                                                            " at " + std::to_string(error.location)
                                                      : error.detail));
        return 1;
    }
}
