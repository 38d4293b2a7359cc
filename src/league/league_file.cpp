/*
 * Checks that LEAGUE.CFG is there and closed to other users before its text goes to the parser. A
 * failure to read it comes back as the result's error, not as an exception.
 */
#include "league/league_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "league/league_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

constexpr int kLocationLeagueFile = kLocLeagueSettings;

// The mask drops the file type bits: a regular file's 0100640 becomes "0640".
std::string modeText(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

bool leagueConfigured() {
    return fileExists(kLeagueFileName);
}

LeagueSettingsResult readLeagueFile(FileOperations& disk) {
    struct stat status {};
    if (stat(kLeagueFileName, &status) != 0)
        return {std::nullopt,
                std::string("cannot read ") + kLeagueFileName + ": " + std::strerror(errno)};
    // Any group or other bit refuses the file, not just reading: 0640 leaves 040 and is refused,
    // 0600 leaves 0 and passes.
    if ((status.st_mode & 077) != 0)
        return {std::nullopt, std::string(kLeagueFileName) +
                                  " holds the league key and others may read it (mode " +
                                  modeText(status.st_mode) + "): chmod 600 " + kLeagueFileName};
    try {
        return parseLeagueSettings(readWholeFile(disk, kLeagueFileName, kLocationLeagueFile));
    } catch (const RuntimeError& error) {
        return {std::nullopt, std::string("cannot read ") + kLeagueFileName + ": " + error.detail};
    }
}
