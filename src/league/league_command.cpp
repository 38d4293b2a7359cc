/*
 * Carries out the `league` command: checks the words, reads the settings, clears leftovers and
 * hands over to the hub's or the member's run by role. The time is read once and passed down, so
 * the steps of a run agree on the month even across midnight. A RuntimeError from the role's run
 * ends here as a log line and exit code 1.
 */
#include "league/league_command.h"

#include <algorithm>
#include <cstdio>

#include "league/hub_run.h"
#include "league/hub_state.h"
#include "league/league_file.h"
#include "league/league_files.h"
#include "league/league_log.h"
#include "league/member_run.h"
#include "league/packet_names.h"
#include "platform/runtime_error.h"
#include "platform/temporary_files.h"

namespace {

// What a killed run left: temporary files beside the league's files, the bulletins and the
// packets in the outbound folders this board writes to.
void removeLeftovers(const LeagueSettings& settings) {
    std::vector<std::string> paths = {
        kLeagueLogName,        kLeagueTableName,      kLeagueSequenceName, kHubStateFileName,
        settings.textBulletin, settings.ansiBulletin, settings.htmlPage};
    // A hub writes packets for its members, a member for its hub alone, so those are the outbound
    // places to look in.
    const std::vector<FtnAddress> destinations =
        settings.role == LeagueRole::Hub ? settings.members : std::vector<FtnAddress>{settings.hub};
    for (const FtnAddress& destination : destinations) {
        paths.push_back(flowFilePath(settings.outbound, settings.outboundZone, destination));
        paths.push_back(busyFlagPath(settings.outbound, settings.outboundZone, destination));
    }
    // The callback marks which file names count as this league's packets, so the cleaning can tell
    // them from other files.
    removeStaleTemporaryFiles(paths, [&settings](std::string_view name) {
        return isLeaguePacketName(settings.league, name);
    });
}

}  // namespace

int runLeagueCommand(const std::vector<std::string>& words, const Clock& clock) {
    // The command takes no words of its own; with any it stops before a file is read.
    if (!words.empty()) {
        std::fputs("LEXIDIE: usage: lexidie league   (in the door folder, with LEAGUE.CFG)\n",
                   stderr);
        return 1;
    }
    const LocalTime now = clock.now();
    const LeagueSettingsResult read = readLeagueFile();
    if (!read.settings) {
        leagueLog(now, read.error);
        return 1;
    }
    // Needs the settings for the paths, and comes before the run makes temporary files of its own.
    removeLeftovers(*read.settings);
    try {
        if (read.settings->role == LeagueRole::Hub) {
            runHub(*read.settings, now);
        } else {
            runMember(*read.settings, now);
        }
        return 0;
    } catch (const RuntimeError& error) {
        // An error without a detail is shown by its numbers: number 70 at location 12 gives
        // "stopped: error 70 at 12".
        leagueLog(now,
                  "stopped: " + (error.detail.empty() ? "error " + std::to_string(error.number) +
                                                            " at " + std::to_string(error.location)
                                                      : error.detail));
        return 1;
    }
}
