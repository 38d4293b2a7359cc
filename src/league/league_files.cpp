#include "league/league_files.h"

#include "league/league_player.h"
#include "platform/error_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

std::optional<LeagueTable> readStoredTable(std::string* fault) {
    if (!fileExists(kLeagueTableName)) return std::nullopt;
    // Anything but a file in its place is read below, and refused there by name.
    if (fileSize(kLeagueTableName) > static_cast<int64_t>(kMaxTablePacketBytes)) {
        if (fault) *fault = std::string(kLeagueTableName) + " is too large";
        return std::nullopt;
    }
    LeagueTableResult result =
        decodeLeagueTable(readWholeFile(kLeagueTableName, kLocLeagueState), std::nullopt);
    if (!result.table && fault) *fault = std::string(kLeagueTableName) + ": " + result.refusal;
    return result.table;
}

void writeStoredTable(const std::string& sealedBytes) {
    replaceFile(kLeagueTableName, sealedBytes, kLocLeagueState);
}

uint64_t readSentSequence() {
    if (!fileExists(kLeagueSequenceName)) return 0;
    const std::string text = trimSpaces(readWholeFile(kLeagueSequenceName, kLocLeagueState));
    return parseCount(text.substr(0, text.find('\n')), 999999999999999ULL).value_or(0);
}

void writeSentSequence(uint64_t sequence) {
    replaceFile(kLeagueSequenceName, std::to_string(sequence) + "\n", kLocLeagueState);
}

HubState readHubState() {
    if (!fileExists(kHubStateFileName)) return {};
    const HubStateResult result = decodeHubState(readWholeFile(kHubStateFileName, kLocLeagueState));
    if (!result.state)
        throw RuntimeError{kErrBadFileMode, kLocLeagueState,
                           std::string(kHubStateFileName) + " is damaged (" + result.fault +
                               "): mend or remove it"};
    return *result.state;
}

void writeHubState(const HubState& state) {
    replaceFile(kHubStateFileName, encodeHubState(state), kLocLeagueState);
}
