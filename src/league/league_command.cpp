/*
 * Carries one league command from its words to its exit code. The league file is read first,
 * because its settings give the role and the paths where leftovers are cleared; then comes the
 * forgetting of a board, or the hub's or member's run. The clock is read once, so the whole run
 * works with one month and its log lines carry one time. A RuntimeError from the forgetting or the
 * run ends here as a log line and exit code 1.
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
void removeLeftovers(FileOperations& disk, const LeagueSettings& settings) {
    std::vector<std::string> paths = {
        kLeagueLogName,        kLeagueTableName,      kLeagueSequenceName, kHubStateFileName,
        settings.textBulletin, settings.ansiBulletin, settings.htmlPage};
    // The hub writes to every member, a member only to its hub, so the role decides whose flow
    // files and busy flags are looked at.
    const std::vector<FtnAddress> destinations = settings.role == LeagueRole::Hub
                                                     ? memberAddresses(settings)
                                                     : std::vector<FtnAddress>{settings.hub};
    for (const FtnAddress& destination : destinations) {
        paths.push_back(flowFilePath(settings.outbound, settings.outboundZone, destination));
        paths.push_back(busyFlagPath(settings.outbound, settings.outboundZone, destination));
    }
    // Packet names are not fixed like the paths above, so they are recognised by the league they
    // belong to.
    removeStaleTemporaryFiles(disk, paths, [&settings](std::string_view name) {
        return isLeaguePacketName(settings.league, name);
    });
}

// `forget ADDRESS`: the hub drops one board's record, so a sequence taken from it that shuts
// its real packets out goes, and every other board's record stays.
int forgetBoardRecord(FileOperations& disk, const LeagueSettings& settings,
                      const std::string& addressText, const LocalTime& now) {
    if (settings.role != LeagueRole::Hub) {
        leagueLog(disk, now, "forget: only the hub keeps a record of the boards");
        return 1;
    }
    const auto address = parseFtnAddress(addressText);
    if (!address) {
        leagueLog(disk, now, "forget: \"" + addressText + "\" is no FTN address (e.g. 21:1/101)");
        return 1;
    }
    // A damaged record throws here, before anything is written, and runLeagueCommand logs it; the
    // file stays as it was.
    HubState state = readHubState(disk);
    const std::optional<HubBoard> forgotten = forgetBoard(state, *address);
    if (!forgotten) {
        leagueLog(disk, now,
                  "forget: board " + ftnAddressText(*address) + " has no record on this hub");
        return 1;
    }
    // Written before the log line, so the log does not claim a board is forgotten when the write
    // failed.
    writeHubState(disk, state);
    leagueLog(disk, now,
              "forgot board " + ftnAddressText(forgotten->address) + " (" + forgotten->name +
                  ", last sequence " + std::to_string(forgotten->lastSequence) +
                  ") and its standings: its next standings are taken whatever their "
                  "sequence");
    return 0;
}

}  // namespace

int runLeagueCommand(FileOperations& disk, const std::vector<std::string>& words,
                     const Clock& clock) {
    // No words at all means the ordinary run. "forget" without an address, or with two, falls
    // through to the usage text and exit code 1.
    const bool forget = words.size() == 2 && words[0] == "forget";
    if (!words.empty() && !forget) {
        std::fputs(
            "LEXIDIE: usage: lexidie league [forget ADDRESS]   (in the door folder, with "
            "LEAGUE.CFG)\n",
            stderr);
        return 1;
    }
    const LocalTime now = clock.now();
    const LeagueSettingsResult read = readLeagueFile(disk);
    if (!read.settings) {
        leagueLog(disk, now, read.error);
        return 1;
    }
    removeLeftovers(disk, *read.settings);
    try {
        // Returns at once: forgetting a board does not start a league run as well.
        if (forget) return forgetBoardRecord(disk, *read.settings, words[1], now);
        if (read.settings->role == LeagueRole::Hub) {
            runHub(disk, *read.settings, now);
        } else {
            runMember(disk, *read.settings, now);
        }
        return 0;
    } catch (const RuntimeError& error) {
        // An error without detail is shown by its numbers; a location of 410, for example, points
        // to the league's state files.
        leagueLog(disk, now,
                  "stopped: " + (error.detail.empty() ? "error " + std::to_string(error.number) +
                                                            " at " + std::to_string(error.location)
                                                      : error.detail));
        return 1;
    }
}
