/*
 * Lays out the standings as a plain and an ANSI-coloured bulletin and writes each to its own path.
 * Both take their player lines from one helper and differ there only in the colour put before each
 * name. A failed write is collected for the caller instead of thrown, so the second bulletin is
 * still tried.
 */
#include "records/bulletins.h"

#include <cctype>

#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "records/player_record.h"
#include "records/records_locations.h"

namespace {

const std::string kIndent(16, ' ');
const std::string kCsi = "\x1b[";
constexpr const char* kLineEnd = "\r\n";

std::string entryLines(const Standings& standings, const std::string& colour) {
    std::string out;
    size_t shown = listedEntries(standings);
    for (size_t i = 0; i < shown; ++i) {
        const StandingEntry& entry = standings.entries[i];
        // A 30-character name, two blanks and a 7-column score make 39, the width of the ruled
        // lines. A score text longer than 7 is not cut and runs past them.
        out += kIndent + colour + printableName(entry.name) + "  " +
               padLeft(numberText(entry.score), 7) + kLineEnd;
    }
    return out;
}

}  // namespace

std::string plainBulletin(const Standings& standings) {
    return kIndent + "L E X I D I E       TOP          PLAYERS" + kLineEnd + kIndent +
           std::string(39, '=') + kLineEnd + kIndent + "Player's Name                     Score" +
           kLineEnd + kIndent + std::string(39, '_') + kLineEnd + " " + kLineEnd +
           entryLines(standings, "");
}

std::string ansiBulletin(const Standings& standings) {
    // The screen is cleared first, then each part sets its own bold colour on black: green title,
    // white rules, red headings, cyan entries.
    return kCsi + "2J" + kLineEnd + kIndent + kCsi + "1;32;40m" +
           "L E X I D I E      TOP          PLAYERS" + kLineEnd + kIndent + kCsi + "1;37;40m" +
           std::string(39, '=') + kLineEnd + kIndent + kCsi + "1;31;40m" +
           "Player's Name                     Score" + kLineEnd + kIndent + kCsi + "1;37;40m" +
           std::string(39, '_') + kLineEnd + " " + kLineEnd +
           entryLines(standings, kCsi + "1;36;40m");
}

bool pathSwitchedOff(const std::string& path) {
    // The word counts in any letter case, so "none" switches a bulletin off too.
    return upperCase(path) == "NONE";
}

// Each bulletin is written beside its place and renamed over it, so a BBS showing it reads
// the old one or the whole new one; no lock is needed for that.
std::vector<RuntimeError> writeBulletins(FileOperations& disk, const Standings& standings,
                                         const std::string& textPath, const std::string& ansiPath) {
    std::vector<RuntimeError> failures;
    auto write = [&disk, &failures](const std::string& path, const std::string& content) {
        if (pathSwitchedOff(path)) return;
        try {
            replaceFile(disk, path, content, kLocBulletins);
        } catch (const RuntimeError& error) {
            // Only a RuntimeError is kept; any other exception leaves the function at once. An
            // empty result means that each bulletin was written or switched off.
            failures.push_back(error);
        }
    };
    write(textPath, plainBulletin(standings));
    write(ansiPath, ansiBulletin(standings));
    return failures;
}
