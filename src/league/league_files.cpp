/*
 * Reads and writes the league's state files, each treating damage in its own way. A bad table is
 * reported and left out, an unreadable sent sequence counts as 0, and a bad hub record throws. A
 * missing file is normal for all three and gives an empty result.
 */
#include "league/league_files.h"

#include "league/league_locations.h"
#include "league/league_player.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

std::optional<LeagueTable> readStoredTable(FileOperations& disk, std::string* fault) {
    // Leaves `fault` untouched, which is how writeLeagueBulletins tells a missing table from a
    // damaged one.
    if (!fileExists(kLeagueTableName)) return std::nullopt;
    // Anything but a file in its place is read below, and refused there by name.
    if (fileSize(kLeagueTableName) > static_cast<int64_t>(kMaxTablePacketBytes)) {
        if (fault) *fault = std::string(kLeagueTableName) + " is too large";
        return std::nullopt;
    }
    LeagueTableResult result =
        decodeLeagueTable(readWholeFile(disk, kLeagueTableName, kLocLeagueState), std::nullopt);
    if (!result.table && fault) *fault = std::string(kLeagueTableName) + ": " + result.refusal;
    return result.table;
}

void writeStoredTable(FileOperations& disk, const std::string& sealedBytes) {
    replaceFile(disk, kLeagueTableName, sealedBytes, kLocLeagueState);
}

uint64_t readSentSequence(FileOperations& disk) {
    if (!fileExists(kLeagueSequenceName)) return 0;
    const std::string text = trimSpaces(readWholeFile(disk, kLeagueSequenceName, kLocLeagueState));
    // Only the first line counts; without a line end, find gives npos and the whole text is used.
    return parseCount(text.substr(0, text.find('\n')), 999999999999999ULL).value_or(0);
}

void writeSentSequence(FileOperations& disk, uint64_t sequence) {
    replaceFile(disk, kLeagueSequenceName, std::to_string(sequence) + "\n", kLocLeagueState);
}

HubState readHubState(FileOperations& disk) {
    if (!fileExists(kHubStateFileName)) return {};
    const HubStateResult result =
        decodeHubState(readWholeFile(disk, kHubStateFileName, kLocLeagueState));
    if (!result.state)
        throw RuntimeError{kErrBadFileMode, kLocLeagueState,
                           std::string(kHubStateFileName) + " is damaged (" + result.fault +
                               "): mend or remove it"};
    // Reached only with a whole record, so a caller that changes it and writes it back does not
    // overwrite a damaged file with a partial one.
    return *result.state;
}

void writeHubState(FileOperations& disk, const HubState& state) {
    replaceFile(disk, kHubStateFileName, encodeHubState(state), kLocLeagueState);
}
