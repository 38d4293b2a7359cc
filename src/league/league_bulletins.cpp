/*
 * Lays out the league table as text and writes the three bulletin files. The plain and ANSI
 * versions share one builder and differ in the colour function passed to it and in the screen
 * clearing before the ANSI one. The table is read back from disk, so the run must have stored it
 * before writeLeagueBulletins is called.
 */
#include "league/league_bulletins.h"

#include <functional>

#include "league/league_files.h"
#include "league/league_listing.h"
#include "league/league_locations.h"
#include "league/league_log.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"

namespace {

const std::string kIndent(2, ' ');
const std::string kCsi = "\x1b[";
constexpr const char* kLineEnd = "\r\n";

// The bulletin's lines, each coloured by `colour` of its kind ("" for the plain one).
std::string bulletin(const LeagueTable& table,
                     const std::function<std::string(const char*)>& colour) {
    const std::string rule(kLeagueLineWidth, '=');
    const std::string underline(kLeagueLineWidth, '_');
    // The code is bold, foreground, background: "1;32;40" is bright green on black, sent as
    // ESC[1;32;40m, or nothing in the plain version. No line resets its colour, so each line of
    // text sets its own in full.
    std::string out = kIndent + colour("1;32;40") + kLeagueListingTitle + kLineEnd;
    out += kIndent + colour("1;33;40") + leagueSubtitle(table) + kLineEnd;
    out += kIndent + colour("1;37;40") + rule + kLineEnd;
    out += kIndent + colour("1;31;40") + leagueColumnHeads() + kLineEnd;
    out += kIndent + colour("1;37;40") + underline + kLineEnd;
    out += std::string(" ") + kLineEnd;
    for (const TablePlayer& entry : table.players)
        out += kIndent + colour("1;36;40") + leaguePlayerLine(table, entry) + kLineEnd;
    // Without champions the bulletin ends after the players, with no empty heading.
    if (table.hallOfFame.empty()) return out;
    out += std::string(" ") + kLineEnd;
    out += kIndent + colour("1;31;40") + "League Hall of Fame" + kLineEnd;
    for (const LeagueChampion& entry : table.hallOfFame)
        out += kIndent + colour("1;33;40") + leagueChampionLine(table, entry) + kLineEnd;
    return out;
}

}  // namespace

std::string plainLeagueBulletin(const LeagueTable& table) {
    return bulletin(table, [](const char*) { return std::string(); });
}

std::string ansiLeagueBulletin(const LeagueTable& table) {
    return kCsi + "2J" + kLineEnd +
           bulletin(table, [](const char* code) { return kCsi + code + "m"; });
}

void writeLeagueBulletins(FileOperations& disk, const LeagueSettings& settings,
                          const LocalTime& now) {
    std::string fault;
    const std::optional<LeagueTable> table = readStoredTable(disk, &fault);
    if (!table) {
        // An empty fault means there is no table yet, which is no error and is not logged.
        if (!fault.empty()) leagueLog(disk, now, "no league bulletins: " + fault);
        return;
    }
    auto write = [&disk, &now](const std::string& path, const std::string& content) {
        // Compared in upper case, so "none" in the settings also skips the file.
        if (upperCase(path) == "NONE") return;
        try {
            replaceFile(disk, path, content, kLocLeagueBulletins);
        } catch (const RuntimeError& error) {
            // Caught for each file, so one bad path does not keep the others from being written.
            leagueLog(disk, now, "cannot write the bulletin " + path + ": " + error.detail);
        }
    };
    write(settings.textBulletin, plainLeagueBulletin(*table));
    write(settings.ansiBulletin, ansiLeagueBulletin(*table));
    write(settings.htmlPage, leaguePage(*table));
}
