/*
 * Sends one cleaned line to standard error first and then to the log file. A RuntimeError from the
 * append is reported, not passed on, so error handlers can log without failing again.
 */
#include "league/league_log.h"

#include <cstdio>

#include "league/league_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        // Line ends are replaced too, so text from outside cannot start a second log line: "a\nb"
        // becomes "a?b".
        if (u < 32 || u > 126) c = '?';
    }
    return out;
}

}  // namespace

void leagueLog(FileOperations& disk, const LocalTime& now, const std::string& line) {
    const std::string shown = printable(line);
    std::fprintf(stderr, "LEXIDIE: league: %s\n", shown.c_str());
    try {
        appendToFile(disk, kLeagueLogName,
                     clockDateText(now) + " " + clockTimeText(now) + " " + shown + "\r\n",
                     kLocLeagueLog);
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "LEXIDIE: league: cannot write %s: %s\n", kLeagueLogName,
                     printable(error.detail).c_str());
    }
}
