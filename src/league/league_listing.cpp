/*
 * Formats a league table's title, heads, player rows and champion rows as fixed-width text. The
 * functions return lines without indent, colour or line end, which the caller adds, so the column
 * widths are settled here alone and must agree between the heads and the rows.
 */
#include "league/league_listing.h"

#include "platform/text.h"

const char* const kLeagueListingTitle = "L E X I D I E    L E A G U E    P L A Y E R S";

std::string monthName(const LeagueMonth& month) {
    static const char* const kNames[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // Maps months 1 to 12 to indexes 0 to 11: January gives 12 % 12 = 0, December 23 % 12 = 11. A
    // month of 0 still lands inside the array, on December.
    return std::string(kNames[(month.month + 11) % 12]) + " " + std::to_string(month.year);
}

std::string leagueSubtitle(const LeagueTable& table) {
    const size_t boards = table.boards.size();
    return table.header.league + " - " + monthName(table.header.month) + " - " +
           std::to_string(boards) + (boards == 1 ? " board" : " boards");
}

std::string leagueColumnHeads() {
    // Each width is the column plus its two-space gap: 30 + 2 and 24 + 2. "  Score" is 7 wide and
    // so ends where the right-aligned scores end.
    return padRight("Player's Name", 32) + padRight("Board", 26) + "  Score" + "  Last Play";
}

// The widths add up to 30 + 2 + 24 + 2 + 7 + 2 + 8 = 75, which is kLeagueLineWidth; a change here
// must change that constant and the heads too.
std::string leaguePlayerLine(const LeagueTable& table, const TablePlayer& entry) {
    return padRight(entry.player.name, 30) + "  " + padRight(boardName(table, entry.board), 24) +
           "  " + padLeft(numberText(entry.player.score), 7) + "  " + entry.player.lastPlayDate;
}

std::string leagueChampionLine(const LeagueTable& table, const LeagueChampion& entry) {
    std::string name = entry.champion.player.name;
    // Dots fill the name to 30: "OWL" gets 27. The test keeps the unsigned subtraction from
    // wrapping for a longer name.
    name.append(name.size() < 30 ? 30 - name.size() : 0, '.');
    return shortMonthText(entry.month) + "  " + name + " " +
           padRight(boardName(table, entry.champion.board), 24) + " " +
           padLeft(numberText(entry.champion.player.score), 8);
}
